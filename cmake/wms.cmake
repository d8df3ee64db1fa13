# wms_add_library(name SOURCES ... LIBS ...)
# One static library per src/ folder. Moc files are included at the end of
# each .cpp, so AUTOMOC compiles no extra translation units.
# With the unity build (WMS_UNITY_BUILD) a target's sources share translation
# units, a batch of them each: a name in a source's unnamed namespace (or a
# static one) must differ from the names of the target's other sources.
# NO_WIDGETS: a library without the widget library (core's data layer).
function(wms_add_library name)
  cmake_parse_arguments(ARG "NO_WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_NO_WIDGETS)
    wms_precompiled_headers(${name} CORE)
  else()
    wms_precompiled_headers(${name})
  endif()
endfunction()

# Precompiled headers (WMS_PCH): the standard, Qt and test headers nearly
# every source pulls, compiled once by a holder target and reused by every
# library, test and bench program. A reused header is valid only where the
# holder's definitions are all defined the same way (a target may add more)
# and the code flags (-fPIC) agree: the holders link only what all their
# users link, and the compiler warns when a header cannot be used
# (-Winvalid-pch, which CMake adds).
set(WMS_PCH_CORE_HEADERS
  <algorithm> <functional> <memory> <optional> <vector>
  <QCoreApplication> <QDate> <QDateTime> <QDebug> <QDir> <QEvent> <QFile> <QFileInfo> <QHash>
  <QList> <QLocale> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QString>
  <QStringList> <QTimer> <QVariant>)
set(WMS_PCH_WIDGETS_HEADERS ${WMS_PCH_CORE_HEADERS}
  <QApplication> <QCheckBox> <QComboBox> <QDateEdit> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QMainWindow> <QMdiArea> <QMdiSubWindow>
  <QPlainTextEdit> <QPushButton> <QTabBar> <QTableView> <QVBoxLayout> <QWidget>)
set(WMS_PCH_TEST_HEADERS ${WMS_PCH_WIDGETS_HEADERS} <QTemporaryDir> <gtest/gtest.h>)

# The holders: wms_pch_core (core's data layer), wms_pch_widgets (libraries),
# wms_pch_tests (test support, tests, benches). Each is an empty library.
function(wms_add_pch_holders)
  if(NOT WMS_PCH)
    return()
  endif()
  set(empty ${CMAKE_BINARY_DIR}/wms_pch_holder.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// Holds the precompiled headers the build's targets reuse.\n")
  endif()
  add_library(wms_pch_core STATIC ${empty})
  target_link_libraries(wms_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(wms_pch_core PRIVATE ${WMS_PCH_CORE_HEADERS})
  add_library(wms_pch_widgets STATIC ${empty})
  target_link_libraries(wms_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(wms_pch_widgets PRIVATE ${WMS_PCH_WIDGETS_HEADERS})
  if(TARGET GTest::gtest)
    add_library(wms_pch_tests STATIC ${empty})
    target_link_libraries(wms_pch_tests PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(wms_pch_tests PRIVATE ${WMS_PCH_TEST_HEADERS})
  endif()
  foreach(kind core widgets tests)
    if(TARGET wms_pch_${kind})
      set_target_properties(wms_pch_${kind} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()

# wms_precompiled_headers(target [CORE|TESTS]): the target reuses a holder's
# headers (the widgets one unless told).
function(wms_precompiled_headers target)
  if(NOT WMS_PCH)
    return()
  endif()
  set(kind widgets)
  if(ARGC GREATER 1)
    string(TOLOWER "${ARGV1}" kind)
  endif()
  target_precompile_headers(${target} REUSE_FROM wms_pch_${kind})
endfunction()

# wms_add_gtest(name SOURCES ... LIBS ... [LABELS ...] [FIXTURES ...] [SHARDS n [COSTS file]]
#               [EACH [SLICES Suite.Test=n ...] [COST seconds]])
# SHARDS n: the program's tests run as n ctest entries side by side
# (name_1 ... name_n), for a long database suite: each runs a part of
# consecutive tests of about equal cost (WMS_TEST_SHARD=i/n, the test main),
# the costs read from COSTS (milliseconds per test, scripts/test-costs).
# EACH: every test of the sources (each TEST and TEST_F, read from the
# sources as they stand, so a test added is an entry at the next build; no
# TEST_P) is a ctest entry of its own, name/Suite.Test: ctest runs them side
# by side on free cores. SLICES: a test that walks a long list runs as n
# entries (name/Suite.Test_i), each told its part by WMS_TEST_SLICE=i/n; run
# by hand it walks the whole list. COST: the seconds each entry is taken to
# last until ctest has timed it (Testing/Temporary/CTestCostData.txt): ctest
# starts the longest first, so a fresh build's run does not end on them.
# PROCESSORS: an entry of a program that keeps a core busy counts as
# WMS_TEST_PROCESSORS (2) of ctest's -j slots; an EACH entry (a program driven
# by real input, which mostly waits for the display and the program it drives,
# about a third of a core) as one. scripts/test runs ctest with twice the cores
# as slots: as many busy entries as cores, or twice as many real-input ones.
function(wms_add_gtest name)
  cmake_parse_arguments(ARG "EACH" "SHARDS;COST;COSTS" "SOURCES;LIBS;LABELS;FIXTURES;SLICES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE wms_testsupport ${ARG_LIBS})
  wms_precompiled_headers(${name} TESTS)
  set(environment "QT_QPA_PLATFORM=offscreen;WMS_TEST_DB_INFO=${WMS_TEST_DB_INFO}")
  set(tests ${name})
  set(sliceEntries "")
  if(ARG_EACH)
    set(tests "")
    foreach(source ${ARG_SOURCES})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
      file(STRINGS ${source} parameterised REGEX "^(TYPED_)?TEST_P\\(")
      if(parameterised)
        message(FATAL_ERROR "${source}: EACH takes no parameterised tests (SHARDS does)")
      endif()
      file(STRINGS ${source} lines REGEX "^TEST(_F)?\\(")
      foreach(line ${lines})
        if(NOT line MATCHES "^TEST(_F)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\)")
          continue()
        endif()
        set(test "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
        set(slices 1)
        foreach(slice ${ARG_SLICES})
          if(slice MATCHES "^${test}=([0-9]+)$")
            set(slices ${CMAKE_MATCH_1})
          endif()
        endforeach()
        foreach(index RANGE 1 ${slices})
          set(entry ${name}/${test})
          set(sliceEnvironment "")
          if(slices GREATER 1)
            set(entry ${name}/${test}_${index})
            set(sliceEnvironment ";WMS_TEST_SLICE=${index}/${slices}")
            list(APPEND sliceEntries ${entry})
          endif()
          add_test(NAME ${entry} COMMAND ${name} --gtest_filter=${test})
          set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}${sliceEnvironment}")
          list(APPEND tests ${entry})
        endforeach()
      endforeach()
    endforeach()
  elseif(ARG_SHARDS AND ARG_SHARDS GREATER 1)
    set(tests "")
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      add_test(NAME ${name}_${number} COMMAND ${name})
      set(shardEnvironment "${environment};WMS_TEST_SHARD=${number}/${ARG_SHARDS}")
      if(ARG_COSTS)
        set(shardEnvironment "${shardEnvironment};WMS_TEST_COSTS=${ARG_COSTS}")
      endif()
      set_tests_properties(${name}_${number} PROPERTIES ENVIRONMENT "${shardEnvironment}")
      list(APPEND tests ${name}_${number})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(NOT ARG_EACH)
    set_tests_properties(${tests} PROPERTIES PROCESSORS ${WMS_TEST_PROCESSORS})
  endif()
  # A database suite lasts minutes, longer than most real-input entries: it
  # starts before them even in a fresh build's run.
  if(NOT ARG_COST AND "db" IN_LIST ARG_FIXTURES)
    set(ARG_COST 150)
  endif()
  if(ARG_COST)
    set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
    # A slice of a long walk lasts longer than most tests: it starts before them.
    if(sliceEntries)
      math(EXPR sliceCost "${ARG_COST} * 2")
      set_tests_properties(${sliceEntries} PROPERTIES COST ${sliceCost})
    endif()
  endif()
  if(ARG_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_FIXTURES)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
endfunction()

# wms_library_soname(<var> <library file>)
# The name the dynamic loader knows a library by (its SONAME): for the C
# libraries the program loads the first time a feature needs them instead of
# linking them (core/SharedLibrary).
function(wms_library_soname var file)
  get_filename_component(real "${file}" REALPATH)
  set(dump "")
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${real}" OUTPUT_VARIABLE dump ERROR_QUIET)
  endif()
  if(dump MATCHES "SONAME[ \t]+([^ \t\r\n]+)")
    set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    get_filename_component(name "${real}" NAME)
    set(${var} "${name}" PARENT_SCOPE)
  endif()
endfunction()

// The service lookups: what each sends, that every loader empties its boxes
// before it adds, that staff items are the employee codes as stored, and that
// a blank code asks nothing.
#include "service/ProcedureCRM.h"

#include "support/ScreenFixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

using ProcedureCRMTest = ScreenFixture;

// The texts in list order, so that one comparison checks the content, the order and the number of
// items.
QStringList items(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

TEST_F(ProcedureCRMTest, TheProductsDepartmentAsksForTheDepartmentAttribute)
{
    db.answer(QStringLiteral("crm_product_attribute_get"), {QStringLiteral("department")}, {{QStringLiteral("CS")}});
    EXPECT_EQ(GetProd_Dept(QStringLiteral("BETA"), QStringLiteral("PWR-65W")), QStringLiteral("CS"));
    EXPECT_EQ(literalsOf(db.lastCall()), (QStringList{"BETA", "PWR-65W", "department"}));
    // The earlier answer would go on being given, so it is cleared before the empty one is
    // scripted. A product without the attribute then reads as an empty text.
    db.clearAnswers();
    db.answer(QStringLiteral("crm_product_attribute_get"), {QStringLiteral("department")}, {});
    EXPECT_EQ(GetProd_Dept(QStringLiteral("BETA"), QStringLiteral("NO-ATTR")), QString());
}

TEST_F(ProcedureCRMTest, StaffItemsAreTheEmployeeCodesInBothBoxesAndReplaceEarlierOnes)
{
    // Each box starts with an old item, because a loader that only added would leave it in front
    // of the new ones.
    QComboBox first, second, alone;
    first.addItem(QStringLiteral("OLD"));
    second.addItem(QStringLiteral("OLD"));
    alone.addItem(QStringLiteral("OLD"));
    // This answer serves both loaders, the one for two boxes and the one for a single box.
    db.answer(QStringLiteral("employee_master_dept_get"), {QStringLiteral("employee_code")},
              {{QStringLiteral("TAN")}, {QStringLiteral("LIM")}});
    Load_Technician_Combos(QStringLiteral("CS"), QStringLiteral("ACTIVE"), &first, &second);
    EXPECT_EQ(items(first), (QStringList{"TAN", "LIM"}));
    EXPECT_EQ(items(second), (QStringList{"TAN", "LIM"}));
    // No item is selected after loading, so a screen cannot save a technician whom nobody picked.
    EXPECT_EQ(first.currentIndex(), -1);
    Load_Department_Staff_Combos(QString(), QStringLiteral("ACTIVE"), &alone);
    EXPECT_EQ(items(alone), (QStringList{"TAN", "LIM"}));
    // An empty department is sent as NULL, not as an empty text.
    EXPECT_EQ(literalsOf(db.lastCall()), (QStringList{"NULL", "ACTIVE"}));
}

TEST_F(ProcedureCRMTest, CodeAndTimeLoadersListTheRowsInOrderWithoutASelection)
{
    QComboBox codes, times;
    codes.addItem(QStringLiteral("STALE"));
    times.addItem(QStringLiteral("STALE"));
    // The second row has a null description. It must still be listed, since the items are the
    // codes alone.
    db.answer(QStringLiteral("crm_service_code_get"), {QStringLiteral("service_code"), QStringLiteral("Description")},
              {{QStringLiteral("NO POWER"), QStringLiteral("Does not power on")}, {QStringLiteral("OVERHEAT"), QString()}});
    db.answer(QStringLiteral("crm_appointment_slot_get"), {QStringLiteral("appt_time")},
              {{QStringLiteral("09:00")}, {QStringLiteral("14:00")}});
    // The two loaders take the box at different places in their arguments: first here, last in the
    // one below.
    Load_Service_Code_Combo(&codes, QStringLiteral("SYMPTOM"), QStringLiteral("CS"));
    Load_Appointment_Time_Combo(QStringLiteral("CS"), &times);
    EXPECT_EQ(items(codes), (QStringList{"NO POWER", "OVERHEAT"}));
    EXPECT_EQ(items(times), (QStringList{"09:00", "14:00"}));
    EXPECT_EQ(codes.currentIndex(), -1);
    EXPECT_EQ(times.currentIndex(), -1);
}

TEST_F(ProcedureCRMTest, ACodesDescriptionSendsTheCodeLastAndABlankCodeAsksNothing)
{
    db.answer(QStringLiteral("crm_service_code_get"), {QStringLiteral("service_code"), QStringLiteral("Description")},
              {{QStringLiteral("CABLE"), QStringLiteral("Damaged cable")}});
    EXPECT_EQ(Get_Service_Code_Description(QStringLiteral("DEFECT"), QStringLiteral("CABLE"), QStringLiteral("CS")),
              QStringLiteral("Damaged cable"));
    // The call puts the department between the type and the code, although the C++ function takes
    // it last.
    EXPECT_EQ(literalsOf(db.lastCall()), (QStringList{"DEFECT", "CS", "CABLE"}));
    // The calls are cleared so that the check below sees only the blank code, which is refused
    // before anything is sent.
    db.clearCalls();
    EXPECT_EQ(Get_Service_Code_Description(QStringLiteral("DEFECT"), QStringLiteral("   "), QStringLiteral("CS")), QString());
    EXPECT_TRUE(db.calls().isEmpty());
}

} // namespace

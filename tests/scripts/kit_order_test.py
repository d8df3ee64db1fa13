#!/usr/bin/env python3
"""Cases of kit_order.py on small folders of their own: what it takes as a
use of another file (and what not), and what fails."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kit_order.py")

LOW_H = """#pragma once
namespace wms {
class Low { public: int size() const; };
void lowStep(int n);
inline const QString Name = QStringLiteral("low");
}
"""
HIGH_H = """#pragma once
#include "core/Low.h"
namespace wms {
void highStep();
bool call(int n);
}
"""
HIGH_CPP = """#include "core/High.h"
namespace wms {
void highStep() { lowStep(1); }
bool call(int n) { return n > 0; }
}
"""
TABLE = "# Doc\n\n## The kit's layers\n\n| Layer | Files |\n|---|---|\n| Low | `Low` |\n| High | `High` |\n"

# (what is shown, Low.cpp's text, extra files, the table, failing, words the output holds)
CASES = [
    ("one way passes", "#include \"core/Low.h\"\nnamespace wms { void lowStep(int n) {} }\n", {}, TABLE, False, []),
    ("a call of a higher file's function, no include, is a circle",
     "#include \"core/Low.h\"\nnamespace wms { void highStep();\nvoid lowStep(int n) { if (n) highStep(); } }\n",
     {}, TABLE, True, ["a circle among High, Low", "Low.cpp calls highStep"]),
    ("a higher header brought by another header is a use",
     "#include \"core/Low.h\"\n#include \"core/Mid.h\"\nnamespace wms { void lowStep(int n) {} }\n",
     {"Mid.h": "#pragma once\n#include \"core/High.h\"\n"},
     TABLE.replace("| Low | `Low` |", "| Low | `Low`, `Mid` |"), True,
     ["includes core/High.h through core/Mid.h"]),
    ("another namespace's name, a member and a file's own function are no use",
     "#include \"core/Low.h\"\nnamespace wms {\nnamespace { bool call(int n) { return n; } }\n"
     "void lowStep(int n) { auto t = Qt::highStep; int k = x.highStep(); call(n); }\n}\n",
     {}, TABLE, False, []),
    ("a file in no layer fails", "#include \"core/Low.h\"\nnamespace wms { void lowStep(int n) {} }\n",
     {"Stray.h": "#pragma once\n"}, TABLE, True, ["Stray stands in no layer"]),
    ("a layer naming no file fails", "#include \"core/Low.h\"\nnamespace wms { void lowStep(int n) {} }\n",
     {}, TABLE.replace("`High` |", "`High`, `Gone` |"), True, ["Gone (layer High) is no file"]),
    ("a use of a higher layer without a circle fails",
     "#include \"core/Low.h\"\n#include \"core/Top.h\"\nnamespace wms { void lowStep(int n) { topStep(); } }\n",
     {"Top.h": "#pragma once\nnamespace wms { void topStep(); }\n"},
     TABLE + "| Top | `Top` |\n", True, ["uses a higher layer (Low uses Top of Top)"]),
]


def run(low_cpp, extra, table):
    with tempfile.TemporaryDirectory() as top:
        core = os.path.join(top, "core")
        os.makedirs(core)
        files = {"Low.h": LOW_H, "Low.cpp": low_cpp, "High.h": HIGH_H, "High.cpp": HIGH_CPP}
        files.update(extra)
        for name, text in files.items():
            with open(os.path.join(core, name), "w") as f:
                f.write(text)
        doc = os.path.join(top, "doc.md")
        with open(doc, "w") as f:
            f.write(table)
        done = subprocess.run([sys.executable, SCRIPT, core, doc], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    failed = 0
    for what, low_cpp, extra, table, failing, words in CASES:
        code, out = run(low_cpp, extra, table)
        wrong = (code != 0) != failing or any(w not in out for w in words)
        if wrong:
            failed += 1
            print("FAILED: %s (exit %d)\n%s" % (what, code, out))
        else:
            print("ok: " + what)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Finds captions and messages written into the code instead of the language files.

Every text a user reads comes from the language files (a lookup by key with a
Dutch default), is data, or is one of the fixed texts the system keeps as they
are. This check lists the text literals handed straight to a caption or a
message: window titles, labels, buttons, tabs, list headers, hints, status and
log lines, message boxes and the messages of raised errors. A literal that
goes through a lookup (GetText and the windows' small text helpers) is not
listed.

The literals that stay fixed are listed in check-texts-allowed.txt, one per
line as "<file> TAB <literal>" (the literal as written between the quotes);
a literal found in the sources and missing there fails the check.

Usage: check-texts.py [SRC_DIR] [ALLOWED_FILE]
       check-texts.py --list [SRC_DIR]   (every literal found, in the allow-list's format)
       check-texts.py --self-test
Exits 1 when a literal is not allowed.
"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Calls whose arguments are captions or messages.
CALLS = [
    "setWindowTitle", "setText", "setToolTip", "setTitle", "setPlaceholderText", "setStatusTip",
    "setWhatsThis", "setTabText", "addTab", "insertTab", "addAction", "addMenu", "addRow", "addItem",
    "insertItem", "setHeaderLabels", "setHorizontalHeaderLabels", "setVerticalHeaderLabels",
    "setLabelText", "showMessage", "setSpecialValueText", "SetStatus", "AddLog",
    "ShowErrorMessage", "ShowWarningMessage", "AskQuestion",
    "QLabel", "QPushButton", "QCheckBox", "QRadioButton", "QGroupBox", "QAction", "QMenu",
    "QToolButton", "QCommandLinkButton",
]
CALL = re.compile(r"(?:\bthrow\s+(?P<throw>\w+)|(?<![\w.>:])(?:new\s+)?(?:[\w\]\)]+(?:\.|->))?(?P<call>" +
                  "|".join(CALLS) + r"))\s*\(")
# Wrappers a literal may sit in and still be written straight into the code.
WRAPPERS = re.compile(r"^(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|QString::fromLatin1|"
                      r"QString|tr|u8|u)?\s*\(?\s*$")
STRING = re.compile(r'(?:u8?|L)?"((?:[^"\\\n]|\\.)*)"')
LETTER = re.compile(r"[A-Za-z\u00c0-\u024f]{2,}")
SOURCE_ENDINGS = (".cpp", ".h")


def strip_comments(text):
    """Blanks out comments (keeping line numbers and string literals)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or (c == "'" and i + 2 < n):
            quote = c
            j = i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, start):
    """The top-level arguments of the call whose "(" is at start-1, as (offset, text)."""
    depth, i, n = 0, start, len(text)
    args, begin = [], start
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append((begin, text[begin:i]))
                return args
            depth -= 1
        elif c == "," and depth == 0:
            args.append((begin, text[begin:i]))
            begin = i + 1
        i += 1
    return args


def direct_literals(argument):
    """The text of the literal(s) an argument hands over directly: the argument
    is a literal (wrapped or not, adjacent pieces joined, perhaps followed by
    .arg(...)), or a brace list of such literals. Anything passed through
    another call (a lookup) gives nothing."""
    arg = argument.strip()
    if arg.startswith("{") and arg.endswith("}"):
        found = []
        for item, in [(a,) for _, a in arguments(arg[1:-1] + ")", 0)]:
            found.extend(direct_literals(item))
        return found
    first = STRING.search(arg)
    if not first or not WRAPPERS.match(arg[:first.start()].strip()):
        return []
    pieces = []
    pos = first.start()
    while True:
        m = STRING.match(arg, pos)
        if not m:
            break
        pieces.append(m.group(1))
        pos = m.end()
        while pos < len(arg) and arg[pos].isspace():
            pos += 1
    rest = arg[pos:].strip()
    while rest.startswith(")"):
        rest = rest[1:].strip()
    if rest and not rest.startswith(".arg(") and not rest.startswith("+"):
        return []
    return ["".join(pieces)]


def scan_file(path, rel):
    with open(path, encoding="utf-8", errors="replace") as handle:
        text = strip_comments(handle.read())
    found = []
    for match in CALL.finditer(text):
        if match.group("throw") and not match.group("throw")[0] == "E" and match.group("throw") != "Exception":
            continue
        args = arguments(text, match.end())
        candidates = args[:1] if match.group("throw") else args
        for _, argument in candidates:
            for literal in direct_literals(argument):
                if LETTER.search(literal) and not literal.startswith(">"):
                    line = text.count("\n", 0, match.start()) + 1
                    found.append((rel, line, literal))
    return found


def scan(src):
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                path = os.path.join(root, name)
                found.extend(scan_file(path, os.path.relpath(path, src).replace(os.sep, "/")))
    return found


def read_allowed(path):
    allowed = set()
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            rel, _, literal = line.partition("\t")
            allowed.add((rel, literal))
    return allowed


def check(src, allowed_file):
    allowed = read_allowed(allowed_file)
    bad = [(rel, line, lit) for rel, line, lit in scan(src) if (rel, lit) not in allowed]
    for rel, line, lit in bad:
        print(f'{rel}:{line}: caption or message written into the code: "{lit}" '
              f"(look it up by key with a Dutch default, or allow it in {os.path.basename(allowed_file)})")
    return 1 if bad else 0


def self_test():
    sample = r'''
void f()
{
  setWindowTitle(QStringLiteral("Lane settings"));              // found
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Baan")));  // a lookup
  label->setText(QStringLiteral("Port must be a number ").arg(x)); // found
  ShowErrorMessage(QStringLiteral("Cannot find "
                                  "file"));                     // found, pieces joined
  throw Exception(QStringLiteral("No printer is installed"));   // found
  throw EConvertError(T("Invalid", "Ongeldig"));                 // a lookup
  list->setHeaderLabels({QStringLiteral("Number"), Text("Port")}); // Number found
  box->addItem(QStringLiteral("5"));                             // no words
  // setText(QStringLiteral("a comment"));
  setObjectName(QStringLiteral("btnOk"));                        // not a caption
}
'''
    expected = ["Lane settings", "Port must be a number ", "Cannot find file", "No printer is installed", "Number"]
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "sample.cpp"), "w", encoding="utf-8") as handle:
            handle.write(sample)
        found = [lit for _, _, lit in scan(folder)]
        if found != expected:
            print("self-test: found", found, "expected", expected)
            return 1
        allowed = os.path.join(folder, "allowed.txt")
        with open(allowed, "w", encoding="utf-8") as handle:
            handle.write("".join(f"sample.cpp\t{lit}\n" for lit in expected[:-1]))
        if check(folder, allowed) != 1:
            print("self-test: a literal missing from the allow-list passed")
            return 1
        with open(allowed, "a", encoding="utf-8") as handle:
            handle.write("sample.cpp\tNumber\n")
        if check(folder, allowed) != 0:
            print("self-test: allowed literals failed")
            return 1
    print("self-test passed")
    return 0


def main(argv):
    if argv[1:2] == ["--self-test"]:
        return self_test()
    if argv[1:2] == ["--list"]:
        src = argv[2] if len(argv) > 2 else os.path.join(HERE, "..", "src")
        for rel, _, lit in sorted(set((r, 0, l) for r, _, l in scan(src))):
            print(f"{rel}\t{lit}")
        return 0
    src = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "src")
    allowed_file = argv[2] if len(argv) > 2 else os.path.join(HERE, "check-texts-allowed.txt")
    return check(src, allowed_file)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

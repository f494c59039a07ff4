#!/usr/bin/env python3
"""Checks translation files: every message translated (none unfinished, vanished or
obsolete, none empty, each plural form of a count's text given), the same %1 … placeholders
as its source, and a mnemonic (&) where the source has one. Usage: translations_check.py FILE.ts ... Exits 1 on a fault."""
import re
import sys
import xml.etree.ElementTree as ET

faults = []
for path in sys.argv[1:]:
    root = ET.parse(path).getroot()
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = "%s: %s %r" % (path, name, source)
            if translation is None or translation.get("type") in ("unfinished", "vanished",
                                                                  "obsolete"):
                faults.append(where + ": not translated")
                continue
            # A count's text has a form for each plural of the language, each checked.
            forms = translation.findall("numerusform")
            if message.get("numerus") == "yes" and not forms:
                faults.append(where + ": no plural forms")
            for text in [f.text or "" for f in forms] or [translation.text or ""]:
                if not text.strip():
                    faults.append(where + ": empty translation")
                if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
                    faults.append(where + ": placeholders differ in %r" % text)
                marks = lambda s: len(re.findall(r"&[^&\s]", s.replace("&&", "")))
                if marks(source) != marks(text):
                    faults.append(where + ": mnemonic differs in %r" % text)
    print("%s: %d messages" % (path, count))
    if count == 0:
        faults.append(path + ": no messages")
for fault in faults:
    print("FAIL: " + fault)
sys.exit(1 if faults else 0)

#!/usr/bin/python3
"""What Windows Installer's validation would flag in the MSI, read back from its tables
(msiinfo export, from msitools), for an install into the user's profile:
    packaging/windows/msi-tables.py MSI
- each component is keyed by a value in HKCU: a per-user component's key cannot be a file;
- each folder in the profile that the MSI makes has an entry that removes it on uninstall;
- the program file and each DLL that carries a version resource has its version in the File
  table (MinGW's libgcc_s_seh-1.dll and libstdc++-6.dll carry none);
- an interactive install ends in a dialog of its own, one of whose buttons starts natoceni.exe;
  one cancelled and one failed end in dialogs of their own, and errors are shown in the
  package's own error dialog, with its text and the seven answers (ICE20);
- every file, folder and Start-menu entry whose name is no short (8.3) name carries one,
  "SHORT~1.EXT|long name", unique in its folder (ICE03);
- a versioned file has a language and no hash, by which only unversioned files are compared
  (ICE60);
- the upgrade finds the installed version of the same number too, as one to replace.
Prints each breach and exits with 1 where there is one."""
import re
import subprocess
import sys

UNVERSIONED = {"libgcc_s_seh-1.dll", "libstdc++-6.dll"}
SHORT_NAME = re.compile(r"[A-Za-z0-9_\-!#$%&'()@^`{}~]{1,8}(\.[A-Za-z0-9_\-!#$%&'()@^`{}~]{1,3})?")
# The Upgrade table's attribute that counts its maximum version in.
VERSION_MAX_INCLUSIVE = 0x200
# The Dialog table's attribute of the error dialog.
ERROR_DIALOG = 0x10000
ERROR_ANSWERS = {"A": "ErrorAbort", "C": "ErrorCancel", "I": "ErrorIgnore", "N": "ErrorNo",
                 "O": "ErrorOk", "R": "ErrorRetry", "Y": "ErrorYes"}


def short_name_breaches(what, names):
    """The names (folder, name) that break ICE03's rule for a file name."""
    breaches, taken = [], set()
    for folder, name in names:
        short, bar, long = name.partition("|")
        if not SHORT_NAME.fullmatch(short) or (bar and not long):
            breaches.append(f"{what} {name!r} has no short name")
        elif (folder, short.upper()) in taken:
            breaches.append(f"{what} {name!r} has a short name another in its folder has")
        taken.add((folder, short.upper()))
    return breaches


def table(msi, name):
    text = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True,
                          text=True).stdout
    lines = text.replace("\r", "").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def main():
    msi = sys.argv[1]
    breaches = []
    hkcu = {r["Registry"] for r in table(msi, "Registry") if r["Root"] == "1"}
    for c in table(msi, "Component"):
        if c["KeyPath"] not in hkcu:
            breaches.append(f"component {c['Component']} is keyed by {c['KeyPath'] or 'its folder'}, "
                            "not by a value in HKCU")
    parents = {d["Directory"]: d["Directory_Parent"] for d in table(msi, "Directory")}

    def in_profile(directory):
        while directory:
            directory = parents.get(directory)
            if directory == "LocalAppDataFolder":
                return True
        return False
    removed = {r["DirProperty"] for r in table(msi, "RemoveFile")
               if not r["FileName"] and r["InstallMode"] in ("2", "3")}
    for directory in parents:
        if in_profile(directory) and directory not in removed:
            breaches.append(f"folder {directory} is not removed on uninstall")
    files = table(msi, "File")
    hashed = {h["File_"] for h in table(msi, "MsiFileHash")}
    for f in files:
        name = f["FileName"].split("|")[-1]
        if name.lower().endswith((".exe", ".dll")) and name not in UNVERSIONED and not f["Version"]:
            breaches.append(f"{name} has no version in the File table")
        if f["Version"] and not f["Language"]:
            breaches.append(f"{name} has a version and no language")
        if f["Version"] and f["File"] in hashed:
            breaches.append(f"{name} has a version and a hash")
    components = {c["Component"]: c["Directory_"] for c in table(msi, "Component")}
    directories = table(msi, "Directory")
    breaches += short_name_breaches(
        "file", [(components[f["Component_"]], f["FileName"]) for f in files]
        + [(d["Directory_Parent"], d["DefaultDir"]) for d in directories
           if d["DefaultDir"] not in (".", "SourceDir")])
    breaches += short_name_breaches(
        "Start-menu entry", [(s["Directory_"], s["Name"]) for s in table(msi, "Shortcut")])
    properties = {p["Property"]: p["Value"] for p in table(msi, "Property")}
    if not any(u["UpgradeCode"] == properties["UpgradeCode"]
               and u["VersionMax"] == properties["ProductVersion"]
               and int(u["Attributes"]) & VERSION_MAX_INCLUSIVE for u in table(msi, "Upgrade")):
        breaches.append("an install of the same version does not replace the installed one")
    tables = set(subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True,
                                text=True).stdout.split())
    sequence = table(msi, "InstallUISequence")
    ends = [a["Action"] for a in sequence if a["Sequence"] == "-1"]
    dialogs = {d["Dialog"]: d for d in table(msi, "Dialog")} if "Dialog" in tables else {}
    events = table(msi, "ControlEvent") if "ControlEvent" in tables else []
    for number, how in (("-2", "cancelled"), ("-3", "failed")):
        if not any(a["Sequence"] == number and a["Action"] in dialogs for a in sequence):
            breaches.append(f"an install {how} ends in no dialog")
    error = dialogs.get(properties.get("ErrorDialog"))
    if not error or not int(error["Attributes"]) & ERROR_DIALOG:
        breaches.append("errors are shown in no error dialog of the package's own")
    else:
        controls = {c["Control"] for c in table(msi, "Control") if c["Dialog_"] == error["Dialog"]}
        answered = {(e["Control_"], e["Argument"]) for e in events
                    if e["Dialog_"] == error["Dialog"] and e["Event"] == "EndDialog"}
        if "ErrorText" not in controls or not set(ERROR_ANSWERS.items()) <= answered:
            breaches.append("the error dialog lacks its text or one of its seven answers")
    if not set(ends) & set(dialogs):
        breaches.append("an interactive install ends in no dialog")
    else:
        starts = {a["Action"] for a in table(msi, "CustomAction")
                  if a["Target"].endswith('natoceni.exe"')}
        if not any(e["Dialog_"] in ends and e["Event"] == "DoAction" and e["Argument"] in starts
                   for e in events):
            breaches.append("the dialog that ends an install has no button that starts the program")
    for breach in breaches:
        print(f"msi-tables.py: {breach}")
    if breaches:
        sys.exit(1)
    print(f"{msi}: every component keyed in HKCU, {len(removed)} folders removed on uninstall, "
          f"{sum(1 for f in files if f['Version'])} files versioned, "
          f"{sum(1 for f in files if '|' in f['FileName'])} of {len(files)} files with short names, "
          "the same version replaced, its own dialogs for an install done, cancelled and failed, "
          "and for an error")


main()

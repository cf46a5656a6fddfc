#!/usr/bin/python3
"""What Windows Installer's validation would flag in the MSI, read back from its tables
(msiinfo export, from msitools), for an install into the user's profile:
    packaging/windows/msi-tables.py MSI
- each component is keyed by a value in HKCU: a per-user component's key cannot be a file;
- each folder in the profile that the MSI makes has an entry that removes it on uninstall;
- the program file and each DLL that carries a version resource has its version in the File
  table (MinGW's libgcc_s_seh-1.dll and libstdc++-6.dll carry none);
- an interactive install ends in a dialog of its own, one of whose buttons starts natoceni.exe.
Prints each breach and exits with 1 where there is one."""
import subprocess
import sys

UNVERSIONED = {"libgcc_s_seh-1.dll", "libstdc++-6.dll"}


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
    for f in files:
        name = f["FileName"].split("|")[-1]
        if name.lower().endswith((".exe", ".dll")) and name not in UNVERSIONED and not f["Version"]:
            breaches.append(f"{name} has no version in the File table")
    tables = set(subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True,
                                text=True).stdout.split())
    ends = [a["Action"] for a in table(msi, "InstallUISequence") if a["Sequence"] == "-1"]
    dialogs = {d["Dialog"] for d in table(msi, "Dialog")} if "Dialog" in tables else set()
    if not set(ends) & dialogs:
        breaches.append("an interactive install ends in no dialog")
    else:
        starts = {a["Action"] for a in table(msi, "CustomAction")
                  if a["Target"].endswith('natoceni.exe"')}
        if not any(e["Dialog_"] in ends and e["Event"] == "DoAction" and e["Argument"] in starts
                   for e in table(msi, "ControlEvent")):
            breaches.append("the dialog that ends an install has no button that starts the program")
    for breach in breaches:
        print(f"msi-tables.py: {breach}")
    if breaches:
        sys.exit(1)
    print(f"{msi}: every component keyed in HKCU, {len(removed)} folders removed on uninstall, "
          f"{sum(1 for f in files if f['Version'])} files versioned")


main()

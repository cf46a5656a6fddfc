#!/usr/bin/python3
"""The program folder as the installer's components, by Windows Installer's rules for an install
into the user's profile:
    packaging/windows/program-files.py FOLDER PREFIX WXS SQL
writes WXS, a WiX fragment with the component group ProgramFiles: one component per folder of
FOLDER, holding its files (their sources PREFIX/path), keyed by a value of its own under
HKCU\\Software\\Natoceni\\Components (a file in a user's profile cannot be a per-user
component's key) and removing its folder once empty; and SQL, one query a line, giving each
program file and DLL that has a version resource (MinGW's runtime DLLs have none) its version in
the File table, which Windows Installer compares before it replaces a file. The component IDs stay the same from version to
version, so an upgrade replaces the components it finds. Python's standard library only."""
import hashlib
import pathlib
import struct
import sys
import uuid
from xml.sax.saxutils import quoteattr

NAMESPACE = uuid.UUID("5ee04d08-c3a8-4304-87b6-5f138bcbe776")


def ident(kind, path):
    return kind + hashlib.sha1(path.encode()).hexdigest()[:24].upper()


def file_version(path):
    """The file version in a PE file's version resource (VS_FIXEDFILEINFO), or None."""
    data = path.read_bytes()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    ms, ls = struct.unpack_from("<II", data, at + 8)
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def main():
    folder, prefix, wxs, sql = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">', "  <Fragment>"]
    components, queries = [], []

    def emit(directory, depth):
        relative = directory.relative_to(folder).as_posix()
        key = "." if relative == "." else relative.replace("/", "\\")
        indent = "  " * depth
        files = sorted(p for p in directory.iterdir() if p.is_file())
        component = ident("cmp", relative)
        components.append(component)
        lines.append(f'{indent}<Component Id="{component}" Win64="yes" '
                     f'Guid="{str(uuid.uuid5(NAMESPACE, relative)).upper()}">')
        lines.append(f'{indent}  <RegistryValue Root="HKCU" Key="Software\\Natoceni\\Components" '
                     f'Name={quoteattr(key)} Type="integer" Value="1" KeyPath="yes"/>')
        lines.append(f'{indent}  <RemoveFolder Id="{ident("rmf", relative)}" On="uninstall"/>')
        for f in files:
            path = f.relative_to(folder).as_posix()
            file_id = ident("fil", path)
            lines.append(f'{indent}  <File Id="{file_id}" Name={quoteattr(f.name)} '
                         f'Source={quoteattr(prefix + "/" + path)}/>')
            version = file_version(f) if f.suffix.lower() in (".exe", ".dll") else None
            if version:
                queries.append(f"UPDATE File SET Version = '{version}' WHERE File = '{file_id}'")
        lines.append(f"{indent}</Component>")
        for sub in sorted(p for p in directory.iterdir() if p.is_dir()):
            lines.append(f'{indent}<Directory Id="{ident("dir", sub.relative_to(folder).as_posix())}" '
                         f'Name={quoteattr(sub.name)}>')
            emit(sub, depth + 1)
            lines.append(f"{indent}</Directory>")

    lines.append('    <DirectoryRef Id="INSTALLDIR">')
    emit(folder, 3)
    lines.append("    </DirectoryRef>")
    lines.append('    <ComponentGroup Id="ProgramFiles">')
    lines += [f'      <ComponentRef Id="{c}"/>' for c in components]
    lines += ["    </ComponentGroup>", "  </Fragment>", "</Wix>"]
    pathlib.Path(wxs).write_text("\n".join(lines) + "\n", encoding="utf-8")
    pathlib.Path(sql).write_text("".join(q + "\n" for q in queries), encoding="utf-8")


main()

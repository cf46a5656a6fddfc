#!/usr/bin/python3
"""Gives the installer file the title Explorer shows under Properties, Details:
    packaging/windows/summary-title.py MSI TITLE
wixl writes its own English "Installation Database", and msibuild's summary option sets every
field but the title; Windows Installer's library, through its GObject bindings, sets any.
Needs gir1.2-libmsi-1.0 and python3-gi."""
import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

msi, title = sys.argv[1:]
database = Libmsi.Database.new(msi, Libmsi.DbFlags.TRANSACT, None)
# Room for the fields already there (up to 20), which persist() writes back with the title.
summary = Libmsi.SummaryInfo.new(database, 20)
summary.set_string(Libmsi.Property.TITLE, title)
summary.persist()
database.commit()

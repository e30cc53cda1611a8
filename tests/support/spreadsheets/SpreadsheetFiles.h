#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace kwtest {

// One file of a zip package.
struct PackagePart
{
    QString name;
    QByteArray content;
    bool operator==(const PackagePart &) const = default;
};

// Writes a zip package of the given parts (deflated), replacing `path`.
bool WritePackage(const QString &path, const QList<PackagePart> &parts);

// Makes the package at `path` claim, in its local and central headers, that `part` unpacks to
// `size` bytes.
bool ClaimUnpackedSize(const QString &path, const QString &part, quint32 size);

// Debian's own Python, which has python3-openpyxl, before any other on the PATH.
QString DebianPython();

// Writes openpyxl's workbook (see tests/fixtures/spreadsheets/openpyxl_tool.py) into `folder`
// and answers its path; empty when that fails.
QString OpenpyxlWrite(const QString &folder);
// The first sheet of a workbook as openpyxl reads it: {"sheet": title, "cells": [[row, column,
// type, value], ...]}; empty when that fails.
QJsonObject OpenpyxlRead(const QString &path);

// LibreOffice converting a workbook to CSV (UTF-8), read back as rows of texts; empty when
// that fails. `folder` holds the output and LibreOffice's profile.
QList<QStringList> LibreOfficeCsv(const QString &workbook, const QString &folder);
// LibreOffice converting CSV text (quoted fields kept as text) into an .xlsx workbook; its path,
// or empty when that fails.
QString LibreOfficeXlsx(const QString &csv, const QString &folder);

} // namespace kwtest

Q_DECLARE_METATYPE(kwtest::PackagePart)

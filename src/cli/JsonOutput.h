#pragma once

#include "core/json/JsonOutput.h"

#include <QTextStream>

// The commands write their documents with the core's JSON pieces (the query document, which
// the batch writes too, is core code).
namespace kw::cli {

using kw::JsonRows;
using kw::JsonText;
using kw::JsonTexts;

// Flushes the result written to `out`: 0 when it went out, else 1 with a message on `err`.
int ResultWritten(QTextStream &out, QTextStream &err);

} // namespace kw::cli

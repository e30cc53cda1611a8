#pragma once

#include "core/json/JsonOutput.h"

// The commands write their documents with the core's JSON pieces (the query document, which
// the batch writes too, is core code).
namespace kw::cli {

using kw::JsonRows;
using kw::JsonText;
using kw::JsonTexts;

} // namespace kw::cli

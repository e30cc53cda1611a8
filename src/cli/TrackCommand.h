#pragma once

#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli track add|remove|list|run|schedule|unschedule`: the tracked keywords and their
// daily round. `arguments` are those after "track". Answers the exit status.
int RunTrackCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli

#pragma once

#include <QString>

#include <functional>

namespace kw {

// How a window shows one of the program's fixed texts (Chinese; a pattern with %1... where the
// text takes values, which are put in after). The command line and files keep the texts as
// they are: they pass no function.
using TextShown = std::function<QString(const QString &text)>;

inline QString ShownBy(const TextShown &shown, const QString &text)
{
    return shown ? shown(text) : text;
}

} // namespace kw

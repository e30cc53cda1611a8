#pragma once

#include <QByteArray>
#include <QString>

namespace kwtest {

// A picture format of the tests' own, read by an image-format plugin that the build puts below
// TestImagePluginPath(): a picture of it tells which thread decoded it. Add the path to the
// application's library paths (before the first picture is read) to have Qt read the format.
//
// The bytes are TestImageMagic followed by anything; the picture read is 8 x 8 pixels with the
// text DecodedOnKey: "gui" when the GUI thread read it, else "worker".
inline constexpr char TestImageMagic[] = "KWTESTIMAGE";
inline constexpr char DecodedOnKey[] = "decodedOn";

inline QByteArray TestImageBytes()
{
    return QByteArray(TestImageMagic) + "\n";
}

inline QString TestImagePluginPath()
{
    return QStringLiteral(KWTEST_IMAGE_PLUGIN_PATH);
}

} // namespace kwtest

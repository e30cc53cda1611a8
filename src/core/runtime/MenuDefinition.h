#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kw {

// One record of a menu definition text: eleven fields, one per line.
struct MenuRecord
{
    int level
        = 0; // 0 top level; deeper records belong to the nearest record above of a lower level
    QString caption; // "&" marks the access key
    QString name; // kept, not used for building
    int commandId = 0;
    QString tip;
    int keyCode = 0; // Windows virtual-key code of the shortcut, 0 for none
    bool ctrl = false;
    bool shift = false;
    bool separator = false;
    bool checked = false;
    bool disabled = false;

    friend bool operator==(const MenuRecord &, const MenuRecord &) = default;
};

inline constexpr int MenuRecordFieldCount = 11;
inline constexpr int MenuTextVersion = 1;

// A shortcut key of the key-name table: its name, its Windows virtual-key code and the Qt key
// (with the keypad modifier where the key is on the number pad).
struct MenuKey
{
    QString name;
    int virtualKey = 0;
    int qtKeyCombination = 0; // a QKeyCombination as int
};

// The key of a name (compared without regard to case), or null for a name not in the table.
const MenuKey *FindMenuKey(QStringView name);
// The key of a virtual-key code, or null.
const MenuKey *MenuKeyOfCode(int virtualKey);

// The text shown after a tab behind the caption of an item with a shortcut: the key name, with
// "Ctrl+", "Shift+" or "Ctrl+Shift+" before it. Empty without a shortcut.
QString ShortcutText(const MenuRecord &record);

// Reads one record from exactly MenuRecordFieldCount fields; nothing when it is invalid:
// a negative level, a flag field other than "1" or "0", a shortcut name not in the table, or
// (for a record that is not a separator) an empty caption or a command id outside 1 to 65535.
std::optional<MenuRecord> ReadMenuRecord(const QStringList &fields);

// An entry of a built menu.
struct MenuEntry
{
    enum class Kind { Popup, Command, Separator };

    Kind kind = Kind::Command;
    MenuRecord record;
    // What the entry shows: the caption, for a command with a shortcut followed by a tab and
    // the shortcut text.
    QString text;
    QList<MenuEntry> entries; // a popup's entries, in order
};

// A shortcut that triggers a command.
struct MenuAccelerator
{
    int keyCode = 0;
    bool ctrl = false;
    bool shift = false;
    int commandId = 0;

    // The key value the accelerators are ordered by: the code with 0x2000 for Ctrl and 0x8000
    // for Shift.
    int Value() const { return keyCode | (ctrl ? 0x2000 : 0) | (shift ? 0x8000 : 0); }
    friend bool operator==(const MenuAccelerator &, const MenuAccelerator &) = default;
};

// What a valid definition text describes.
struct MenuDefinition
{
    QList<MenuEntry> popups; // the entries of the menu bar, each a popup
    // One per key combination, the first command that uses it; in ascending order of Value().
    QList<MenuAccelerator> accelerators;
};

// Reads a menu definition text. The first line must read as the number 1; the lines after it
// are records of eleven fields (lines after the last complete record are ignored). Every record
// on the top level starts a popup of the bar; inside a popup, a record ends it when its level is
// not deeper than the popup's, starts a nested popup when the next record is deeper than it,
// and otherwise is a separator or a command. Any invalid record makes the whole text invalid:
// the answer is then nothing.
std::optional<MenuDefinition> ParseMenuDefinition(QStringView text);

// Writes records as a definition text (version line first).
QString MenuDefinitionText(const QList<MenuRecord> &records);

} // namespace kw

/*
 * Reads and writes menu definition texts: a version line, then records of eleven lines each.
 * ReadMenuRecord checks each group of fields, and ParseMenuDefinition arranges the valid records
 * into popups of a menu bar by their levels. It uses an explicit stack of open popups rather than
 * recursion. Commands with a shortcut also yield accelerators, kept once per key combination and
 * sorted by their value. The key-name table maps shortcut names to virtual-key codes and Qt keys
 * for both reading and writing; it is built once and never changed, so pointers into it stay
 * valid.
 */
#include "core/runtime/MenuDefinition.h"

#include "core/runtime/DefinitionText.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// The key-name table of menu shortcuts: named keys, then digits, letters and function keys.
QList<MenuKey> MakeMenuKeys()
{
    // Number-pad keys combine this modifier with the key, so they are told apart from the same
    // characters elsewhere on the keyboard.
    constexpr int Pad = int(Qt::KeypadModifier);
    QList<MenuKey> keys {
        {u"Break"_s, 3, Qt::Key_Cancel},
        {u"Backspace"_s, 8, Qt::Key_Backspace},
        {u"Tab"_s, 9, Qt::Key_Tab},
        {u"PadCenter"_s, 12, Qt::Key_Clear},
        {u"Enter"_s, 13, Qt::Key_Return},
        {u"Shift"_s, 16, Qt::Key_Shift},
        {u"Ctrl"_s, 17, Qt::Key_Control},
        {u"Alt"_s, 18, Qt::Key_Alt},
        {u"Pause"_s, 19, Qt::Key_Pause},
        {u"CapsLock"_s, 20, Qt::Key_CapsLock},
        {u"ESC"_s, 27, Qt::Key_Escape},
        {u"Space"_s, 32, Qt::Key_Space},
        {u"PageUp"_s, 33, Qt::Key_PageUp},
        {u"PageDown"_s, 34, Qt::Key_PageDown},
        {u"End"_s, 35, Qt::Key_End},
        {u"Home"_s, 36, Qt::Key_Home},
        {u"Left"_s, 37, Qt::Key_Left},
        {u"Up"_s, 38, Qt::Key_Up},
        {u"Right"_s, 39, Qt::Key_Right},
        {u"Down"_s, 40, Qt::Key_Down},
        {u"Ins"_s, 45, Qt::Key_Insert},
        {u"Del"_s, 46, Qt::Key_Delete},
        {u"PadMul"_s, 106, Pad | Qt::Key_Asterisk},
        {u"PadPlus"_s, 107, Pad | Qt::Key_Plus},
        {u"NumLock"_s, 144, Qt::Key_NumLock},
        {u"ScrollLock"_s, 145, Qt::Key_ScrollLock},
        {u";"_s, 186, Qt::Key_Semicolon},
        {u"="_s, 187, Qt::Key_Equal},
        {u","_s, 188, Qt::Key_Comma},
        {u"-"_s, 189, Qt::Key_Minus},
        {u"."_s, 190, Qt::Key_Period},
        {u"/"_s, 191, Qt::Key_Slash},
        {u"`"_s, 192, Qt::Key_QuoteLeft},
        {u"["_s, 219, Qt::Key_BracketLeft},
        {u"\\"_s, 220, Qt::Key_Backslash},
        {u"]"_s, 221, Qt::Key_BracketRight},
        {u"'"_s, 222, Qt::Key_Apostrophe},
    };
    // The virtual-key codes of digits and letters are their characters.
    for (char16_t c = u'0'; c <= u'9'; ++c)
        keys.append({QString(QChar(c)), c, Qt::Key_0 + (c - u'0')});
    // Only upper-case letters are listed; FindMenuKey ignores case, so "s" still finds "S".
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        keys.append({QString(QChar(c)), c, Qt::Key_A + (c - u'A')});
    // F1 to F16 take codes 112 to 127.
    for (int n = 1; n <= 16; ++n)
        keys.append({QStringLiteral("F%1").arg(n), 111 + n, Qt::Key_F1 + (n - 1)});
    return keys;
}

const QList<MenuKey> &MenuKeys()
{
    static const QList<MenuKey> keys = MakeMenuKeys();
    return keys;
}

// A flag field: exactly "1" or "0".
std::optional<bool> ReadFlag(const QString &field)
{
    // Anything else, such as "true" or an empty field, is no flag and makes ReadMenuRecord reject
    // the record.
    if (field == u"1")
        return true;
    if (field == u"0")
        return false;
    return std::nullopt;
}

MenuEntry PopupOf(const MenuRecord &record)
{
    return {MenuEntry::Kind::Popup, record, record.caption, {}};
}

} // namespace

const MenuKey *FindMenuKey(QStringView name)
{
    const QList<MenuKey> &keys = MenuKeys();
    const auto key = std::find_if(keys.begin(), keys.end(),
        [name](const MenuKey &k) { return name.compare(k.name, Qt::CaseInsensitive) == 0; });
    return key == keys.end() ? nullptr : &*key;
}

const MenuKey *MenuKeyOfCode(int virtualKey)
{
    const QList<MenuKey> &keys = MenuKeys();
    const auto key = std::find_if(keys.begin(), keys.end(),
        [virtualKey](const MenuKey &k) { return k.virtualKey == virtualKey; });
    return key == keys.end() ? nullptr : &*key;
}

QString ShortcutText(const MenuRecord &record)
{
    const MenuKey *key = MenuKeyOfCode(record.keyCode);
    // A code missing from the table also gives no text. Ctrl and Shift with code 83 give
    // "Ctrl+Shift+S".
    if (record.keyCode == 0 || !key)
        return {};
    QString text;
    if (record.ctrl)
        text = QStringLiteral("Ctrl");
    if (record.shift)
        text += text.isEmpty() ? QStringLiteral("Shift") : QStringLiteral("+Shift");
    if (!text.isEmpty())
        text += u'+';
    return text + key->name;
}

std::optional<MenuRecord> ReadMenuRecord(const QStringList &fields)
{
    // Fewer than eleven fields is invalid; fields beyond the eleventh are ignored.
    if (fields.size() < MenuRecordFieldCount)
        return std::nullopt;
    MenuRecord record;
    record.level = ReadDefinitionInt(fields[0]);
    if (record.level < 0)
        return std::nullopt;
    record.caption = fields[1];
    record.name = fields[2];
    record.commandId = ReadDefinitionInt(fields[3]);
    record.tip = fields[4];
    const std::array flags {ReadFlag(fields[6]), ReadFlag(fields[7]), ReadFlag(fields[8]),
        ReadFlag(fields[9]), ReadFlag(fields[10])};
    // All five flags are checked before the separator test, so even a separator needs valid flag
    // fields.
    if (std::any_of(flags.begin(), flags.end(), [](const auto &flag) { return !flag; }))
        return std::nullopt;
    record.ctrl = *flags[0];
    record.shift = *flags[1];
    record.separator = *flags[2];
    record.checked = *flags[3];
    record.disabled = *flags[4];
    // A separator skips the caption, command id and shortcut checks; its shortcut field is not
    // read and keyCode stays 0.
    if (record.separator)
        return record;
    if (record.caption.isEmpty() || record.commandId < 1 || record.commandId > 65535)
        return std::nullopt;
    if (!fields[5].isEmpty()) {
        const MenuKey *key = FindMenuKey(fields[5]);
        if (!key || key->virtualKey == 0)
            return std::nullopt;
        record.keyCode = key->virtualKey;
    }
    return record;
}

std::optional<MenuDefinition> ParseMenuDefinition(QStringView text)
{
    const QStringList fields = SplitText(text, u"\n");
    if (fields.isEmpty() || ReadDefinitionInt(fields.first()) != MenuTextVersion)
        return std::nullopt;
    QList<MenuRecord> records;
    // Integer division drops an incomplete tail: 24 lines hold (24 - 1) / 11 = 2 records, and the
    // last line is ignored.
    const qsizetype complete = (fields.size() - 1) / MenuRecordFieldCount;
    for (qsizetype r = 0; r < complete; ++r) {
        const std::optional<MenuRecord> record
            = ReadMenuRecord(fields.mid(1 + r * MenuRecordFieldCount, MenuRecordFieldCount));
        // One invalid record rejects the whole text, not just that record.
        if (!record)
            return std::nullopt;
        records.append(*record);
    }

    MenuDefinition menu;
    // The popups being built, innermost last (no recursion, however deep the levels go).
    QList<MenuEntry> open;
    auto closeInnermost = [&] {
        MenuEntry popup = open.takeLast();
        if (open.isEmpty())
            menu.popups.append(std::move(popup));
        else
            open.last().entries.append(std::move(popup));
    };
    QList<MenuAccelerator> accelerators;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const MenuRecord &record = records[i];
        // Closes every open popup at this record's level or deeper, so a level-0 record ends them
        // all and returns to the bar.
        while (!open.isEmpty() && record.level <= open.last().record.level)
            closeInnermost();
        const bool hasDeeperNext = i + 1 < records.size() && records[i + 1].level > record.level;
        // With nothing open the record starts a bar popup whatever its level, and a record
        // followed by a deeper one opens a popup even if it is a separator. Levels 0, 1, 1, 0, 1
        // build two bar popups holding two commands and one.
        if (open.isEmpty() || hasDeeperNext) {
            open.append(PopupOf(record));
        } else if (record.separator) {
            open.last().entries.append({MenuEntry::Kind::Separator, record, QString(), {}});
        } else {
            const QString shortcut = ShortcutText(record);
            open.last().entries.append({MenuEntry::Kind::Command, record,
                shortcut.isEmpty() ? record.caption : record.caption + u'\t' + shortcut, {}});
            if (record.keyCode != 0)
                accelerators.append({record.keyCode, record.ctrl, record.shift, record.commandId});
        }
    }
    // Popups still open at the end are closed innermost first, each into its parent or onto the
    // bar.
    while (!open.isEmpty())
        closeInnermost();

    // A key combination used again keeps the first command.
    for (const MenuAccelerator &accelerator : std::as_const(accelerators))
        if (std::none_of(menu.accelerators.begin(), menu.accelerators.end(),
                [&](const MenuAccelerator &a) { return a.Value() == accelerator.Value(); }))
            menu.accelerators.append(accelerator);
    // Ordered by Value after duplicates are dropped; Ctrl+S is 83 | 0x2000 = 8275 and sorts after
    // a plain S at 83.
    std::stable_sort(menu.accelerators.begin(), menu.accelerators.end(),
        [](const MenuAccelerator &a, const MenuAccelerator &b) { return a.Value() < b.Value(); });
    return menu;
}

QString MenuDefinitionText(const QList<MenuRecord> &records)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList fields {QString::number(MenuTextVersion)};
    for (const MenuRecord &r : records) {
        // A code missing from the table writes an empty shortcut field.
        const MenuKey *key = r.keyCode ? MenuKeyOfCode(r.keyCode) : nullptr;
        fields << QString::number(r.level) << r.caption << r.name << QString::number(r.commandId)
               << r.tip << (key ? key->name : QString()) << flag(r.ctrl) << flag(r.shift)
               << flag(r.separator) << flag(r.checked) << flag(r.disabled);
    }
    return JoinDefinitionFields(fields);
}

} // namespace kw

/*
 * Checks the small GUI helpers: conversion between packed colour values and QColor in both
 * directions, the button-face colour, fonts parsed from a comma-separated description, and copies
 * to the clipboard.
 */
#include "gui/ui/Clipboard.h"
#include "gui/ui/Colour.h"
#include "gui/ui/FontText.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QPalette>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_KitBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<uint>("ref");
        QTest::addColumn<QColor>("colour");
        // A packed colour holds red in the low byte, green in the next and blue in the third, so
        // 0xFF8800 reads back as red 0, green 136, blue 255.
        QTest::newRow("red is the low byte") << 0x0000FFu << QColor(255, 0, 0);
        QTest::newRow("blue is the third byte") << 0xFF0000u << QColor(0, 0, 255);
        QTest::newRow("strip background") << 0xFBFBFBu << QColor(0xFB, 0xFB, 0xFB);
        QTest::newRow("0xFF8800 is RGB 0, 136, 255") << 0xFF8800u << QColor(0, 136, 255);
        QTest::newRow("green") << 0x008000u << QColor(0, 128, 0);
    }

    void colours()
    {
        QFETCH(uint, ref);
        QFETCH(QColor, colour);
        QCOMPARE(kw::gui::ToQColor(ref), colour);
        QCOMPARE(kw::gui::FromQColor(colour), ref);
    }

    void buttonFaceValue()
    {
        QCOMPARE(kw::gui::ToQColor(kw::gui::ButtonFaceColour),
                 QApplication::palette().color(QPalette::Button));
        QCOMPARE(kw::gui::Rgb(0, 136, 255), 0xFF8800u);
    }

    void fontText()
    {
        // After the face and point size, the next four fields are the bold, italic, underline and
        // strike-out flags, so 1, 1, 0, 1 gives a bold, italic, struck-out font.
        const QFont font = kw::gui::FontFromText(u"Noto Sans CJK SC, 16, 1, 1, 0, 1, 0"_s, 96);
        QCOMPARE(font.families().value(0), u"Noto Sans CJK SC"_s);
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(font.italic());
        QVERIFY(!font.underline());
        QVERIFY(font.strikeOut());
        // 16 points at 96 dpi ask for a cell height of 21 pixels.
        QVERIFY(qAbs(QFontMetrics(font).height() - 21) <= 1);

        const QFont base = QApplication::font();
        // Missing fields keep the application font's size, and an empty face keeps its families.
        const QFont faceOnly = kw::gui::FontFromText(u"Noto Sans"_s, 96);
        QCOMPARE(faceOnly.pixelSize(), base.pixelSize());
        QCOMPARE(faceOnly.pointSizeF(), base.pointSizeF());
        QCOMPARE(kw::gui::FontFromText(u", 0"_s, 96).families(), base.families());
    }

    void clipboard()
    {
        QVERIFY(kw::gui::CopyTextToClipboard(u"여성의류"_s));
        QCOMPARE(QApplication::clipboard()->text(), u"여성의류"_s);
        // Copying an empty string still succeeds and empties the clipboard.
        QVERIFY(kw::gui::CopyTextToClipboard(QString()));
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }
};

QTEST_MAIN(tst_KitBase)
#include "tst_kitbase.moc"

/*
 * Maps the ui/language setting text to a UiLanguage and each language to its code and locale;
 * every path that matches nothing ends in Chinese.
 */
#include "core/app/UiLanguage.h"

using namespace Qt::StringLiterals;

namespace kw {

UiLanguage UiLanguageOf(const QString &setting, const QLocale &system)
{
    // Trimming and lowering first lets " KO " and "Ko" both give Korean; an empty setting matches
    // nothing and gives Chinese.
    const QString code = setting.trimmed().toLower();
    if (code == u"ko")
        return UiLanguage::Korean;
    if (code == u"en")
        return UiLanguage::English;
    // For "system" a locale whose language is neither Korean nor English, such as Japanese, falls
    // through to Chinese.
    if (code == u"system") {
        switch (system.language()) {
        case QLocale::Korean:
            return UiLanguage::Korean;
        case QLocale::English:
            return UiLanguage::English;
        default:
            break;
        }
    }
    return UiLanguage::Chinese;
}

QString UiLanguageCode(UiLanguage language)
{
    switch (language) {
    case UiLanguage::Korean:
        return u"ko"_s;
    case UiLanguage::English:
        return u"en"_s;
    // Chinese breaks out so that the return after the switch answers it and any value outside the
    // enum alike.
    case UiLanguage::Chinese:
        break;
    }
    return u"zh"_s;
}

QLocale UiLanguageLocale(UiLanguage language)
{
    switch (language) {
    case UiLanguage::Korean:
        return QLocale(QLocale::Korean, QLocale::SouthKorea);
    case UiLanguage::English:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case UiLanguage::Chinese:
        break;
    }
    return QLocale(QLocale::Chinese, QLocale::China);
}

} // namespace kw

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zorbik::ui {

namespace {

// Where the build puts the game's translations, zorbik_<language>.qm each.
const QString kTranslations = QStringLiteral(":/i18n");
const QString kPrefix = QStringLiteral("zorbik_");

// "en-GB", "en_GB.UTF-8" and "en_GB@euro" alike as "en_GB"; "C" and "POSIX" name no
// language and come out as they are, matching none.
QString normalised(const QString& tag) {
    QString name = tag.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return name;
}

void install(const QString& file, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString chooseLanguage(const QStringList& wanted, const QStringList& translated) {
    const QString own = QString::fromLatin1(kSourceLanguage);
    for (const QString& tag : wanted) {
        const QString name = normalised(tag);
        for (const QString& candidate : {name, name.section(QLatin1Char('_'), 0, 0)}) {
            if (candidate.compare(own, Qt::CaseInsensitive) == 0)
                return own;
            for (const QString& language : translated) {
                if (candidate.compare(language, Qt::CaseInsensitive) == 0)
                    return language;
            }
        }
    }
    return own;
}

QStringList translatedLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(kTranslations).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages.append(file.mid(kPrefix.size()).chopped(3));
    return languages;
}

QString speakPlayersLanguage() {
    const QString language = chooseLanguage(QLocale::system().uiLanguages(), translatedLanguages());
    if (language != QLatin1String(kSourceLanguage))
        install(kPrefix + language, kTranslations);
    // Qt's own texts (a field's context menu, Qt's dialogs) in the same language, as Debian
    // ships them; without them Qt speaks English.
    install(QStringLiteral("qtbase_") + language,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return language;
}

} // namespace zorbik::ui

#include "platform/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtJapanese(QCoreApplication& app) {
    // The translator is the application's child, so it lives as long as the
    // texts it gives; a second call finds it there.
    const QString name = QStringLiteral("QtJapaneseTranslator");
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) return true;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    // "qt" is the catalogue that pulls in Qt's modules (qtbase and others).
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

// Qt's own texts in Japanese: the translation is found and installed once,
// and a question box's buttons then carry the Japanese texts.

#include "platform/qttranslation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTranslator>

#include "tests/platform/qtapp.h"

namespace {

TEST(QtJapanese, QuestionBoxButtonsSpeakJapanese) {
    QApplication& app = TestApp();
    ASSERT_TRUE(InstallQtJapanese(app)) << "Debian's qt6-translations-l10n is not installed";
    EXPECT_TRUE(InstallQtJapanese(app));
    EXPECT_EQ(app.findChildren<QTranslator*>().size(), 1);

    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QString yes = box.button(QMessageBox::Yes)->text();
    const QString no = box.button(QMessageBox::No)->text();
    const QString cancel = box.button(QMessageBox::Cancel)->text();
    EXPECT_TRUE(yes.contains(QString::fromUtf16(u"\u306f\u3044"))) << yes.toStdString();
    EXPECT_TRUE(no.contains(QString::fromUtf16(u"\u3044\u3044\u3048"))) << no.toStdString();
    EXPECT_TRUE(cancel.contains(QString::fromUtf16(u"\u30ad\u30e3\u30f3\u30bb\u30eb")))
        << cancel.toStdString();
}

}  // namespace

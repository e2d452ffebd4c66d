// The tool bars' icons draw what the style's standard icons draw, in every
// mode and size and at a higher pixel ratio, though they leave the larger
// images unread until something asks for them.

#include "platform/toolicon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "tests/platform/qtapp.h"

namespace {

// Every standard icon the programs' tool bars show.
const QStyle::StandardPixmap kToolBarIcons[] = {
    QStyle::SP_FileIcon,         QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
    QStyle::SP_FileDialogDetailedView, QStyle::SP_MessageBoxInformation, QStyle::SP_ArrowUp,
    QStyle::SP_ArrowDown,        QStyle::SP_ArrowLeft,        QStyle::SP_ArrowRight,
    QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
};

class ToolIcon : public ::testing::TestWithParam<QStyle::StandardPixmap> {
protected:
    void SetUp() override { TestApp(); }
};

TEST_P(ToolIcon, DrawsTheStandardIconInEveryModeAndSize) {
    const QStyle* style = QApplication::style();
    const QIcon standard = style->standardIcon(GetParam());
    const QIcon tool = StandardToolIcon(style, GetParam());
    // The tool bars' 16 x 15, the menus' 16, sizes around the small image,
    // and those of the larger images, at the screen's ratio and at twice it.
    for (const QSize size : {QSize(16, 15), QSize(16, 16), QSize(8, 8), QSize(17, 17),
                             QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(128, 128)}) {
        for (const qreal ratio : {1.0, 2.0}) {
            for (const QIcon::Mode mode :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QPixmap expected = standard.pixmap(size, ratio, mode);
                const QPixmap drawn = tool.pixmap(size, ratio, mode);
                EXPECT_EQ(drawn.toImage(), expected.toImage())
                    << size.width() << "x" << size.height() << " ratio " << ratio << " mode "
                    << mode;
                EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio());
            }
        }
        EXPECT_EQ(tool.actualSize(size), standard.actualSize(size));
    }
    EXPECT_EQ(tool.availableSizes(), standard.availableSizes());
}

TEST_P(ToolIcon, PaintsWhereTheStandardIconPaints) {
    const QStyle* style = QApplication::style();
    auto painted = [](const QIcon& icon, QIcon::Mode mode) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        icon.paint(&painter, QRect(3, 4, 16, 15), Qt::AlignCenter, mode);
        icon.paint(&painter, QRect(2, 20, 33, 18), Qt::AlignLeft, mode);
        return image;
    };
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        EXPECT_EQ(painted(StandardToolIcon(style, GetParam()), mode),
                  painted(style->standardIcon(GetParam()), mode))
            << "mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(ToolBars, ToolIcon, ::testing::ValuesIn(kToolBarIcons));

}  // namespace

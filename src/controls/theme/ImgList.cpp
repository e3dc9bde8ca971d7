#include "controls/theme/ImgList.h"

#include "controls/theme/ThemeResources.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QString>

namespace ui
{

namespace
{

inline constexpr int kSmallSide = 16;
inline constexpr int kLargeSide = 32;

// A picture in its two files, read when a pixmap is first wanted instead of when the icon is
// made: a menu's pictures are not drawn before it opens, the large files only on high-DPI
// screens. Everything else is the icon of the two files: the small file serves every size
// whose area is at most its own, as it would beside the large one.
class ImgListEngine : public QIconEngine
{
public:
    explicit ImgListEngine(QString base) : mBase(std::move(base)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio =
            painter->device() ? painter->device()->devicePixelRatio() : qGuiApp->devicePixelRatio();
        loaded(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap of a size is the picture scaled to the size it reports.
        return loaded(size).pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded(size).pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {QSize(kSmallSide, kSmallSide), QSize(kLargeSide, kLargeSide)};
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ImgListEngine"); }
    QIconEngine* clone() const override { return new ImgListEngine(*this); }

private:
    const QIcon& loaded(const QSize& size)
    {
        const bool large = size.width() * size.height() > kSmallSide * kSmallSide;
        if (!mSmallRead) {
            mIcon.addFile(mBase + QStringLiteral("16.png"), QSize(kSmallSide, kSmallSide));
            mSmallRead = true;
        }
        if (large && !mLargeRead) {
            mIcon.addFile(mBase + QStringLiteral("32.png"), QSize(kLargeSide, kLargeSide));
            mLargeRead = true;
        }
        return mIcon;
    }

    QString mBase;
    QIcon mIcon;
    bool mSmallRead = false;
    bool mLargeRead = false;
};

} // namespace

QIcon imgListIcon(int index)
{
    if (index < 0 || index >= kImgListCount)
        return {};
    ensureThemeResources();
    return QIcon(new ImgListEngine(
        QStringLiteral(":/icons/imglist_%1_").arg(index, 2, 10, QLatin1Char('0'))));
}

} // namespace ui

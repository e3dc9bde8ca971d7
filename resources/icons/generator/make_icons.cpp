// Draws the fourteen pictures of the menus and tool bars as PNG files, 16 x 16 and 32 x 32.
// Every picture is drawn once on a 16-unit grid and scaled, so both sizes match; strokes
// sit on half units so that the 16-pixel version stays crisp.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <QtMath>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace
{

const QColor kInk(0x4a, 0x23, 0x76);    // deep amethyst: every outline
const QColor kFill(0xe6, 0xd8, 0xf5);   // light lavender: bodies
const QColor kCore(0xb8, 0x93, 0xdc);   // ferrite: a stronger lavender
const QColor kAccent(0x8e, 0x3f, 0xc8); // amethyst: badges, arrows, keys
const QColor kPaper(Qt::white);
const QColor kWarn(0xb4, 0x1f, 0x5a); // raspberry: the one destructive command

QPen inkPen(qreal width = 1.0, const QColor& color = kInk)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Cross-section of an E-E ferrite core: outer frame, two winding windows, centre leg.
void drawCore(QPainter& p, const QRectF& frame)
{
    const qreal leg = frame.width() * 2.0 / 11.0;
    const qreal yoke = frame.height() * 2.0 / 9.0;
    const qreal window = (frame.width() - 2 * leg - leg * 1.5) / 2.0;
    QPainterPath body;
    body.addRect(frame);
    const qreal top = frame.top() + yoke;
    const qreal height = frame.height() - 2 * yoke;
    const QRectF left(frame.left() + leg, top, window, height);
    const QRectF right(frame.right() - leg - window, top, window, height);
    body.addRect(left);
    body.addRect(right);
    body.setFillRule(Qt::OddEvenFill);
    p.setPen(inkPen());
    p.setBrush(kCore);
    p.drawPath(body);
    p.setBrush(kPaper);
    p.drawRect(left);
    p.drawRect(right);
}

// A round badge with a white plus: "add to the catalogue".
void drawPlusBadge(QPainter& p, QPointF centre)
{
    p.setPen(QPen(kPaper, 1.0));
    p.setBrush(kAccent);
    p.drawEllipse(centre, 4.0, 4.0);
    // one unit thick on a pixel centre: a crisp plus even at 16 pixels
    p.setPen(QPen(kPaper, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(centre.x() - 2.5, centre.y()), QPointF(centre.x() + 2.5, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - 2.5), QPointF(centre.x(), centre.y() + 2.5));
}

// A pencil lying from lower left (its tip) to upper right, with a white halo so it reads
// on top of another picture.
void drawPencil(QPainter& p, QPointF tip)
{
    p.save();
    p.translate(tip);
    p.rotate(-45.0);
    const QPolygonF outline({QPointF(0, 0), QPointF(2.6, -1.6), QPointF(8.6, -1.6),
                             QPointF(8.6, 1.6), QPointF(2.6, 1.6)});
    p.setPen(QPen(kPaper, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
    p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kAccent);
    p.drawPolygon(outline);
    p.setBrush(kFill);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(2.6, -1.6), QPointF(2.6, 1.6)}));
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(1.0, -0.6), QPointF(1.0, 0.6)}));
    p.restore();
}

void drawArrowHead(QPainter& p, QPointF tip, qreal angleDegrees, qreal size, const QColor& color)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(
        QPolygonF({QPointF(0, 0), QPointF(-size, -size * 0.8), QPointF(-size, size * 0.8)}));
    p.restore();
}

// A diskette whose frame runs from (x, y) over `size` units; x and y on half units.
void drawFloppy(QPainter& p, qreal x, qreal y, qreal size)
{
    QPainterPath disk;
    disk.moveTo(x, y);
    disk.lineTo(x + size - 2, y);
    disk.lineTo(x + size, y + 2);
    disk.lineTo(x + size, y + size);
    disk.lineTo(x, y + size);
    disk.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(kFill);
    p.drawPath(disk);
    p.setBrush(kAccent);
    const qreal shutter = size >= 13 ? 7 : 5;
    p.drawRect(QRectF(x + 3, y, shutter, 4));
    p.setBrush(kPaper);
    p.drawRect(QRectF(x + 2 + shutter - 1, y + 1, 1, 2)); // shutter slot
    const qreal labelHeight = size >= 13 ? 6 : 4;
    const QRectF label(x + 2, y + size - labelHeight, size - 4, labelHeight);
    p.drawRect(label);
    if (size >= 13) {
        p.setPen(inkPen(1.0, kCore));
        p.drawLine(QPointF(label.left() + 2, label.top() + 2),
                   QPointF(label.right() - 2, label.top() + 2));
        p.drawLine(QPointF(label.left() + 2, label.top() + 4),
                   QPointF(label.right() - 2, label.top() + 4));
    }
}

// 0: add a core from its magnetic data.
void addCoreByData(QPainter& p)
{
    drawCore(p, QRectF(0.5, 1.5, 12, 10));
    drawPlusBadge(p, QPointF(11.5, 11.5));
}

// 1: add a core from its dimensions: a dimension line over the core.
void addCoreBySize(QPainter& p)
{
    p.setPen(inkPen(1.0, kAccent));
    p.drawLine(QPointF(0.5, 0.0), QPointF(0.5, 3.0));
    p.drawLine(QPointF(12.5, 0.0), QPointF(12.5, 3.0));
    p.drawLine(QPointF(2.0, 1.5), QPointF(11.0, 1.5));
    drawArrowHead(p, QPointF(1.0, 1.5), 180, 2.5, kAccent);
    drawArrowHead(p, QPointF(12.0, 1.5), 0, 2.5, kAccent);
    drawCore(p, QRectF(0.5, 4.5, 12, 8));
    drawPlusBadge(p, QPointF(11.5, 11.5));
}

// 2: calculate: a pocket calculator.
void calculate(QPainter& p)
{
    p.setPen(inkPen());
    p.setBrush(kFill);
    p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 2.5, 7, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(4 + col * 3, 7 + row * 2.8, 2, 1.8));
}

// 3: save.
void save(QPainter& p)
{
    drawFloppy(p, 1.5, 1.5, 13);
}

// 4: save as: the disk with a pencil for the new name.
void saveAs(QPainter& p)
{
    drawFloppy(p, 0.5, 0.5, 11);
    drawPencil(p, QPointF(7.2, 15.0));
}

// 5: load: an opened folder with an arrow coming out of it.
void load(QPainter& p)
{
    QPainterPath back;
    back.moveTo(0.5, 14.5);
    back.lineTo(0.5, 3.5);
    back.lineTo(5.0, 3.5);
    back.lineTo(6.5, 5.5);
    back.lineTo(12.5, 5.5);
    back.lineTo(12.5, 8.0);
    p.setPen(inkPen());
    p.setBrush(kCore);
    p.drawPath(back);
    QPainterPath flap;
    flap.moveTo(0.5, 14.5);
    flap.lineTo(3.5, 8.5);
    flap.lineTo(15.5, 8.5);
    flap.lineTo(12.5, 14.5);
    flap.closeSubpath();
    p.setBrush(kFill);
    p.drawPath(flap);
    // the arrow out of the folder
    p.setPen(QPen(kAccent, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11.0, 7.0), QPointF(11.0, 3.0));
    drawArrowHead(p, QPointF(11.0, 0.0), -90, 3.0, kAccent);
}

// 6: restore the saved inputs: an arrow turning back, counter-clockwise.
void restore(QPainter& p)
{
    const QPointF centre(8, 8.5);
    const qreal radius = 5.5;
    const qreal endDegrees = 110; // the head, upper left; the gap runs on to the left side
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAccent, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
              int((endDegrees - 260) * 16), int((260 - 25) * 16));
    const qreal theta = qDegreesToRadians(endDegrees - 20);
    const QPointF end(centre.x() + radius * std::cos(theta), centre.y() - radius * std::sin(theta));
    // screen direction of counter-clockwise motion at theta is (-sin, -cos)
    const qreal heading = qRadiansToDegrees(std::atan2(-std::cos(theta), -std::sin(theta)));
    drawArrowHead(p, end + QPointF(-std::sin(theta), -std::cos(theta)) * 2.5, heading, 3.6,
                  kAccent);
}

// 7: delete (a calculation or a core): a waste bin.
void deleteItem(QPainter& p)
{
    p.setPen(inkPen());
    p.setBrush(kFill);
    p.drawRect(QRectF(5.5, 0.5, 5, 2)); // handle
    QPainterPath body;
    body.moveTo(2.5, 4.5);
    body.lineTo(13.5, 4.5);
    body.lineTo(12.5, 15.5);
    body.lineTo(3.5, 15.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kWarn);
    p.drawRect(QRectF(1.5, 2.5, 13, 2)); // lid
    p.setPen(inkPen(1.0, kWarn));
    for (qreal x : {6.5, 9.5})
        p.drawLine(QPointF(x, 7.0), QPointF(x, 13.0));
}

// 8: edit the current core.
void editCore(QPainter& p)
{
    drawCore(p, QRectF(0.5, 1.5, 12, 10));
    drawPencil(p, QPointF(7.2, 15.0));
}

// 9: exit: a door with an arrow leading out.
void exitProgram(QPainter& p)
{
    p.setPen(inkPen());
    p.setBrush(kFill);
    p.drawRect(QRectF(1.5, 0.5, 8, 15));
    p.setBrush(kCore);
    QPainterPath leaf; // the open door leaf
    leaf.moveTo(1.5, 0.5);
    leaf.lineTo(5.5, 2.5);
    leaf.lineTo(5.5, 15.5);
    leaf.lineTo(1.5, 15.5);
    leaf.closeSubpath();
    p.drawPath(leaf);
    p.setPen(QPen(kAccent, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7.5, 8.0), QPointF(12.5, 8.0));
    drawArrowHead(p, QPointF(16.0, 8.0), 0, 3.5, kAccent);
}

// 10: analyse the design: a sheet with a magnetisation curve under a magnifying glass.
void analyseDesign(QPainter& p)
{
    p.setPen(inkPen());
    p.setBrush(kPaper);
    p.drawRect(QRectF(0.5, 0.5, 11, 13));
    // the curve rising and bending over, as a ferrite's B(H) does near saturation
    QPainterPath curve;
    curve.moveTo(2.0, 12.0);
    curve.cubicTo(4.0, 5.0, 6.0, 3.5, 10.0, 3.0);
    p.setPen(QPen(kAccent, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // the lens, then its handle towards the lower right
    p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.3, 12.3), QPointF(15.0, 15.0));
    p.setPen(inkPen(1.2));
    p.setBrush(QColor(kFill.red(), kFill.green(), kFill.blue(), 200));
    p.drawEllipse(QPointF(9.5, 9.5), 3.6, 3.6);
}

// 11: find a fitting core: the core with a round badge holding a white tick.
void adviseCore(QPainter& p)
{
    drawCore(p, QRectF(0.5, 1.5, 12, 10));
    const QPointF centre(11.5, 11.5);
    p.setPen(QPen(kPaper, 1.0));
    p.setBrush(kAccent);
    p.drawEllipse(centre, 4.2, 4.2);
    p.setPen(QPen(kPaper, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(9.4, 11.6);
    tick.lineTo(11.0, 13.2);
    tick.lineTo(13.7, 9.9);
    p.drawPath(tick);
}

// A sheet of paper with a folded corner and ruled lines, its frame at (x, y).
void drawSheet(QPainter& p, qreal x, qreal y, qreal width, qreal height)
{
    QPainterPath sheet;
    sheet.moveTo(x, y);
    sheet.lineTo(x + width - 3, y);
    sheet.lineTo(x + width, y + 3);
    sheet.lineTo(x + width, y + height);
    sheet.lineTo(x, y + height);
    sheet.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.setBrush(kFill);
    p.drawPolygon(QPolygonF(
        {QPointF(x + width - 3, y), QPointF(x + width - 3, y + 3), QPointF(x + width, y + 3)}));
    p.setPen(inkPen(1.0, kCore));
    for (qreal line = y + 5.5; line < y + height - 1; line += 2.5)
        p.drawLine(QPointF(x + 2, line), QPointF(x + width - 2, line));
}

// 12: the calculation sheet as a file: a sheet with a badge pointing down into it.
void reportSheet(QPainter& p)
{
    drawSheet(p, 1.5, 0.5, 10, 14);
    p.setPen(QPen(kPaper, 1.0));
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(11.5, 11.5), 4.0, 4.0);
    p.setPen(QPen(kPaper, 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11.5, 9.0), QPointF(11.5, 12.0));
    drawArrowHead(p, QPointF(11.5, 14.0), 90, 2.2, kPaper);
}

// 13: print: a printer with a sheet coming out of it.
void printSheet(QPainter& p)
{
    p.setPen(inkPen());
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 0.5, 7, 5)); // the paper fed in
    p.setBrush(kCore);
    p.drawRoundedRect(QRectF(0.5, 5.5, 15, 6), 1.0, 1.0); // the body
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 9.5, 9, 6)); // the printed sheet
    p.setPen(inkPen(1.0, kAccent));
    p.drawLine(QPointF(5.0, 12.5), QPointF(11.0, 12.5));
    p.drawLine(QPointF(5.0, 14.0), QPointF(9.0, 14.0));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(12.5, 7.0, 1.5, 1.5)); // the power lamp
}

QImage render(const std::function<void(QPainter&)>& draw, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_DIR [PREVIEW.png]\n");
        return 2;
    }
    const std::array<std::function<void(QPainter&)>, 14> pictures{
        addCoreByData, addCoreBySize, calculate,   save,      saveAs,
        load,          restore,       deleteItem,  editCore,  exitProgram,
        analyseDesign, adviseCore,    reportSheet, printSheet};
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QImage preview(int(pictures.size()) * 136, 2 * 136, QImage::Format_ARGB32_Premultiplied);
    preview.fill(QColor(0xf3, 0xee, 0xf9));
    QPainter sheet(&preview);
    for (int i = 0; i < int(pictures.size()); ++i) {
        const QImage small = render(pictures[i], 16);
        const QImage large = render(pictures[i], 32);
        const QString base = dir + QStringLiteral("/imglist_%1").arg(i, 2, 10, QLatin1Char('0'));
        if (!small.save(base + QStringLiteral("_16.png")) ||
            !large.save(base + QStringLiteral("_32.png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(base));
            return 1;
        }
        // enlarged without smoothing, to judge the pixels themselves
        sheet.drawImage(QRect(i * 136 + 4, 4, 128, 128), small);
        sheet.drawImage(QRect(i * 136 + 4, 140, 128, 128), large);
    }
    sheet.end();
    if (argc > 2)
        preview.save(QString::fromLocal8Bit(argv[2]));
    return 0;
}

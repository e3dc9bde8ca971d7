#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures of the core shapes for the catalogue. Drawing needs a QGuiApplication (fonts).

inline constexpr int kOutlineSizePx = 150;
inline constexpr int kDimensionWidthPx = 300;
inline constexpr int kDimensionHeightPx = 220;

// Line-art three-quarter view of one core of the shape; a null image for an unknown name.
QImage coreOutline(const QString& shapeName);

// Front and side view with the dimensions A, B, C, D, H and h that the dimension-entry
// formulas read; a null image for shapes that have no such formulas ("E", "EI", "ER", "ETD"
// have them).
QImage coreDimensionDrawing(const QString& shapeName);

QByteArray encodePng(const QImage& image);

// The drawing functions of the shape families, behind the two calls above.
enum class EShape { E, EI, ER, ETD, EFD };
enum class PotShape { PQ, RM };
QImage drawEOutline(EShape shape);
QImage drawPotOutline(PotShape shape);
QImage drawEDimensions(EShape shape);

#pragma once

#include "store/CalculationStore.h"

#include <QString>
#include <QVariant>

// A typical stored calculation: the input row, two windings and the 23 result rows of the
// worked example run with an AC supply, as the window shows them, on core coreId.
inline store::StoredCalculation typicalCalculation(int coreId)
{
    store::StoredCalculation c;
    c.coreId = coreId;
    c.inputs.powerType = 1;
    c.inputs.values = {200, 290, 350, 100, 90, 0, 0, 0, 0, 5, 1, 0.3};
    const QVariant none;
    c.windings = {
        {{1, 12.0, 2.0, 0.8, 0.5, 1.4, QStringLiteral("0,500  x   3"), 37, 3.3, 2.62, none}},
        {{2, 14.0, 0.02, 0.8, 0.2, 1.61, QStringLiteral("0,200  x   1"), 43, 0.03, 0.02, none}}};
    const char* const rows[][2] = {
        {"Напряжение питания (DC)", ""},
        {"Минимальное", "283 V"},
        {"Номинальное", "410 V"},
        {"Максимальное", "495 V"},
        {"Первичная обмотка", ""},
        {"Расчетная индуктивность, (мкГн)", " 1535"},
        {"Количество витков", " 35"},
        {"Количество проводов", "  2"},
        {"Рекомендуемый диаметр провода, мм", "0,300"},
        {"Плотность тока, А/мм2", "0,661"},
        {"Сердечник", ""},
        {"Рекомендуемый немагнитный зазор, мм", "0,103"},
        {"Коэффициент использования окна сердечника", "0,057"},
        {"MOSFET", ""},
        {"Пиковый ток , А", "0,61"},
        {"Действующее значение тока, А", "0,24"},
        {"Напряжение на ключе, (В)", "527,36"},
        {"Отраженное напряжение, (В)", "177,36"},
        {"Прочее", ""},
        {"Максимальный коэффициент заполнения импульса", "0,470"},
        {"Сопротивление датчика тока, Ом", "1,63"},
        {"Максимальная входная мощность, (Вт)", "28,77"},
        {"Максимальный входной ток, А", "0,14"},
    };
    for (const auto& row : rows)
        c.results.push_back({QString::fromUtf8(row[0]), QString::fromUtf8(row[1])});
    return c;
}

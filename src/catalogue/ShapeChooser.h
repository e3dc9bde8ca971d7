#pragma once

#include <QGroupBox>

#include <functional>

class QButtonGroup;
class QVBoxLayout;

namespace db
{
class Query;
}

namespace ui
{
class DbImage;
}

namespace catalogue
{

// The radio list " Форма сердечника " of a core dialog, over the dialog's own
// shape query (columns id, core_type_name and one picture), beside the picture
// of the shape the query stands on. The chosen shape is the query's current
// row; each radio button carries its shape's id.
class ShapeChooser : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int kPictureSizePx = 150;

    ShapeChooser(db::Query& shapes, const QString& pictureField, const QString& pictureName,
                 QWidget* parent = nullptr);

    // One entry per row of the open query, in its order, for every shape name
    // that `listed` accepts (all when it is empty); the first entry is
    // selected and the query moved to it.
    void fill(const std::function<bool(const QString& shapeName)>& listed = {});
    // Selects the entry of the shape; false when the shape is not listed.
    bool select(int shapeId);
    // The chosen shape: the id of the query's row; 0 when nothing is listed.
    int shapeId() const;
    QString shapeName() const;

    // Moves the query to the row whose name is the selected entry's text.
    void rgCoreFormsClick();

    QButtonGroup* buttons() const { return mButtons; }
    ui::DbImage* picture() const { return mPicture; }

private:
    db::Query& mShapes;
    QButtonGroup* mButtons = nullptr;
    QVBoxLayout* mButtonColumn = nullptr;
    ui::DbImage* mPicture = nullptr;
};

} // namespace catalogue

#pragma once

#include "help/HelpIcons.h"
#include "help/ManualPdf.h"
#include "help/PageColumn.h"

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QPdfDocument;
class QPdfView;
class QToolButton;

namespace app
{
class UserPrompts;
}

namespace help
{

// The help window: the manual in a PDF viewer under a panel with page and zoom controls.
// The viewer exists from FormShow (the first showing) to FormClose (the window closing).
// A manual that cannot be read is reported through `prompts`, and the window then opens
// without a document.
class TfrmHelp : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPanelHeight = 41;
    static constexpr int kControlTop = 7;

    explicit TfrmHelp(app::UserPrompts& prompts, QByteArray manual = embeddedManual(),
                      QWidget* parent = nullptr);
    ~TfrmHelp() override;

    // The viewer while the window is shown, otherwise null.
    QPdfView* viewer() const { return FPdfControl; }
    // The zoom in force, percent.
    int zoomPercent() const { return mZoomPercent; }

    void FormShow();
    void FormResize();
    void FormClose();

    void cbDocPagesChange();
    void btnNextPageClick();
    void btnPrevPageClick();
    void btnZoomDownClick();
    void btnZoomUpClick();
    void cbZoomDocChange();
    // Text typed into a list and confirmed with Enter (or by leaving the list).
    void cbDocPagesTextEntered();
    void cbZoomDocTextEntered();

    QWidget* pnControls = nullptr;
    QToolButton* btnPrevPage = nullptr;
    QToolButton* btnNextPage = nullptr;
    QComboBox* cbDocPages = nullptr;
    QToolButton* btnZoomDown = nullptr;
    QToolButton* btnZoomUp = nullptr;
    QComboBox* cbZoomDoc = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void buildPanel();
    QToolButton* makeButton(const char* name, const QString& hint, HelpIcon icon);
    QComboBox* makeList(const char* name);
    void placeViewer();
    void setZoom(int percent);
    PageColumn pageColumn(double zoom) const; // the viewer's pages at `zoom`
    int zoomEntryPercent(int index) const;

    app::UserPrompts& mPrompts;
    const QByteArray mManual;
    QPdfView* FPdfControl = nullptr;
    QPdfDocument* mDocument = nullptr; // lives as long as the viewer
    int mPageCount = 0;
    int mZoomPercent = 100;
};

} // namespace help

// The editor window itself: its frame, how its components are joined, and
// the ways out of it.
#include "ui/editor/results_editor.h"

#include <QCloseEvent>
#include <QScreen>

#include "editing/grid_rules.h"
#include "ui/editor/grid_read_back.h"
#include "ui/editor/grid_views.h"
#include "ui/editor/results_commands.h"
#include "ui/editor/results_grid.h"
#include "ui/ui_setup.h"

ResultsEditor::ResultsEditor(season::Season& season, platform::Platform& platform, QWidget& opener)
    : QDialog(&opener), s_(season)
{
    setObjectName(QStringLiteral("Form2"));
    ui::setFixedFrame(this, 794, 575);
    ui::setBackground(this, 255, 224, 192);
    setFont(ui::sansSerif(false));
    setModal(true);
    setWindowTitle(editor::kPlacesCaption);

    // The controls are made top to bottom, the grid's templates last: the
    // order of the window's children is the order Tab and accessibility
    // tools find them in.
    grid_ = new ResultsGrid(s_, *this);
    views_ = new GridViews(s_, *this);
    read_back_ = std::make_unique<GridReadBack>(*grid_, s_, platform, *this);
    commands_ = new ResultsCommands(*grid_, *read_back_, s_, platform, *this);
    grid_->createTemplates();

    connect(grid_, &ResultsGrid::edited, this, [this] { s_.grid_changed = true; });
    connect(views_, &GridViews::leavingView, this, [this] { read_back_->readBackGrid(); });
    connect(views_, &GridViews::viewShown, this, [this](const QString& caption) {
        grid_->fillGrid();
        setWindowTitle(caption);
    });
    connect(commands_, &ResultsCommands::seasonReloaded, this, &ResultsEditor::seasonReloaded);
    connect(commands_, &ResultsCommands::closed, this, [this] { hide(); });
}

ResultsEditor::~ResultsEditor() = default;

void ResultsEditor::showEditor()
{
    if (!centred_) centreOnScreen();  // before showing, so it opens in place
    commands_->updateAddPilot();
    grid_->focusFirstCell();
    exec();
}

// The editor's opener, the tests and the benchmarks use these narrow
// entry points; the components stay private.
void ResultsEditor::buildGrid()
{
    grid_->buildGrid();
}

void ResultsEditor::removeGrid()
{
    grid_->removeGrid();
}

bool ResultsEditor::hasGrid() const
{
    return grid_->hasGrid();
}

QLineEdit* ResultsEditor::cell(int i, int k) const
{
    return grid_->cell(i, k);
}

void ResultsEditor::updateTeamLegend()
{
    views_->updateTeamLegend();
}

void ResultsEditor::readBackGrid()
{
    read_back_->readBackGrid();
}

void ResultsEditor::addPilot()
{
    commands_->addPilot();
}

void ResultsEditor::save()
{
    commands_->save();
}

void ResultsEditor::closeEditor()
{
    commands_->closeEditor();
}

// Centred on the screen, not over the standings window, when first shown;
// afterwards it opens wherever the user left it.
void ResultsEditor::centreOnScreen()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() -
             QRect(QPoint(), frameGeometry().size()).center());
}

void ResultsEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!centred_) {
        // Once shown, the frame's size is known.
        centreOnScreen();
        centred_ = true;
    }
}

// Escape lands here; so does every close request that QDialog turns into
// a rejection. Leaving the editor is the close command's business alone.
void ResultsEditor::reject()
{
    if (isVisible()) commands_->closeEditor();
}

// The window manager's close and Alt+F4: the close command decides, and it
// hides the window itself when the user lets it close.
void ResultsEditor::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isVisible()) commands_->closeEditor();
}

// The editor window itself: its fixed layout, the ways out of it and the
// events of its controls.
#include "ui/editor/form2.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/ui_setup.h"

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 536, 105, 25);
    // Enter in a cell moves to the next cell; it must never press a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

Form2::Form2(season::Season& season, platform::Platform& platform, QWidget& opener)
    : QDialog(&opener), s_(season), platform_(platform)
{
    setObjectName(QStringLiteral("Form2"));
    ui::setFixedFrame(this, 794, 575);
    ui::setBackground(this, 255, 224, 192);
    setFont(ui::sansSerif(false));
    setModal(true);
    setWindowTitle(editor::kPlacesCaption);
    buildLayout();
    buildTemplates();
}

Form2::~Form2() = default;

void Form2::buildLayout()
{
    Label1 = new QLabel(QStringLiteral(" Пилоты"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(ui::sansSerif(true));
    Label1->setGeometry(8, 8, 137, 17);
    ui::setBackground(Label1, 255, 192, 128);

    grid_area = new QScrollArea(this);
    grid_area->setObjectName(QStringLiteral("grid_area"));
    grid_area->setFrameShape(QFrame::NoFrame);
    // Tab walks the cells and goes on to the controls below; the area
    // around the cells is no stop of its own.
    grid_area->setFocusPolicy(Qt::NoFocus);
    grid_area->setGeometry(0, kGridTop, 794, 530 - kGridTop);
    grid_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_area->setWidgetResizable(true);
    ui::setBackground(grid_area->viewport(), 255, 224, 192);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("grid_canvas"));
    ui::setBackground(canvas_, 255, 224, 192);
    grid_area->setWidget(canvas_);
    // Many pilots scroll by whole rows, never by a part of one.
    QScrollBar* bar = grid_area->verticalScrollBar();
    bar->setSingleStep(editor::kRowPitch);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        const int settled = editor::settleScroll(scroll_stops_, value, scroll_at_);
        scroll_at_ = settled;
        if (settled != value)
            bar->setValue(settled);
    });

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 530, 185, 33);
    ui::setEtchedFrame(Frame1);
    ui::setBackground(Frame1, 255, 224, 192);
    // The legend follows the pointer over the frame, with no button held.
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);

    Option1 = new QRadioButton(QStringLiteral("Места"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(16, 11, 65, 17);
    Option1->setToolTip(QStringLiteral("Места, занятые пилотами на всех Гран-при (0 - не участвовал)"));
    Option2 = new QRadioButton(QStringLiteral("Команды"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(96, 11, 81, 17);
    for (QRadioButton* option : {Option1, Option2}) {
        option->setFont(ui::sansSerif(true));
        ui::setBackground(option, 255, 224, 192);
    }
    Option1->setChecked(true);
    // `clicked` comes from the user (mouse or keyboard), never from code.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });

    Comm_add_pilot = makeButton(this, "Comm_add_pilot", QStringLiteral("Добавить пилота"), 216);
    Comm_remove_pil = makeButton(this, "Comm_remove_pil", QStringLiteral("Удалить пилота"), 344);
    Comm_save = makeButton(this, "Comm_save", QStringLiteral("Сохранить"), 472);
    Comm_zakr = makeButton(this, "Comm_zakr", QStringLiteral("Закрыть"), 600);
    for (QPushButton* button : {Comm_add_pilot, Comm_remove_pil, Comm_save, Comm_zakr})
        ui::pressOnEnter(button);
    connect(Comm_add_pilot, &QPushButton::clicked, this, [this] { Comm_add_pilot_Click(); });
    connect(Comm_remove_pil, &QPushButton::clicked, this, [this] { Comm_remove_pil_Click(); });
    connect(Comm_save, &QPushButton::clicked, this, [this] { Comm_save_Click(); });
    connect(Comm_zakr, &QPushButton::clicked, this, [this] { Comm_zakr_Click(); });
}

void Form2::showEditor()
{
    if (!centred_)
        centreOnScreen();  // before showing, so it opens in place
    updateAddPilot();
    if (QLineEdit* first = cell(1, 1)) {
        first->setFocus(Qt::OtherFocusReason);
        first->selectAll();
    }
    exec();
}

// Centred on the screen, not over the standings window, when first shown;
// afterwards it opens wherever the user left it.
void Form2::centreOnScreen()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() -
             QRect(QPoint(), frameGeometry().size()).center());
}

void Form2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!centred_) {
        // Once shown, the frame's size is known.
        centreOnScreen();
        centred_ = true;
    }
}

void Form2::updateAddPilot() { Comm_add_pilot->setEnabled(s_.pil_count < editor::kRoomyPilots); }

void Form2::markChanged() { s_.grid_changed = -1; }

// Escape lands here; so does every close request that QDialog turns into
// a rejection. Leaving the editor is the close command's business alone.
void Form2::reject()
{
    if (isVisible())
        Comm_zakr_Click();
}

// The window manager's close and Alt+F4: the close command decides, and it
// hides the window itself when the user lets it close.
void Form2::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isVisible())
        Comm_zakr_Click();
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Frame1) {
        if (event->type() == QEvent::MouseMove) {
            // Over the option buttons the movement belongs to them.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!Frame1->childAt(move->position().toPoint()))
                Frame1_MouseMove();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && cell_pos_.contains(edit))
            return Text_KeyPress(edit, static_cast<QKeyEvent*>(event));
    }
    // However a cell gets the focus (Tab from the buttons, a click, a
    // move), it comes into view whole.
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && cell_pos_.contains(edit))
            showCell(edit);
    }
    return QDialog::eventFilter(watched, event);
}

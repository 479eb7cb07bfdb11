#include "ui/chart/chart_window.h"

#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "season/atomic_file.h"
#include "season/season_file.h"
#include "ui/chart/chart_rules.h"
#include "ui/chart/season_chart.h"
#include "ui/ui_setup.h"

namespace chart {

namespace {

// Saved pictures are drawn at twice the screen size, sharp when printed
// or viewed on a dense screen.
constexpr qreal kImageRatio = 2.0;

}  // namespace

ChartWindow::ChartWindow(platform::Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform)
{
    setObjectName(QStringLiteral("ChartWindow"));
    setWindowTitle(chartTitle(QString()));

    newSystem = new QRadioButton(QStringLiteral("По новой системе"), this);
    newSystem->setObjectName(QStringLiteral("chart_new_system"));
    oldSystem = new QRadioButton(QStringLiteral("По старой системе"), this);
    oldSystem->setObjectName(QStringLiteral("chart_old_system"));
    newSystem->setChecked(true);
    save = new QPushButton(QStringLiteral("Сохранить изображение…"), this);
    save->setObjectName(QStringLiteral("chart_save"));
    save->setAutoDefault(false);
    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("chart_close"));
    closeButton->setAutoDefault(false);
    // Enter on a focused button presses it, as Space does.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(newSystem), static_cast<QAbstractButton*>(oldSystem),
          static_cast<QAbstractButton*>(save), static_cast<QAbstractButton*>(closeButton)})
        ui::pressOnEnter(button);

    chart = new SeasonChart(this);
    QFont font = chart->font();
    font.setPointSizeF(9);
    chart->setFont(font);

    auto* controls = new QHBoxLayout;
    controls->addWidget(newSystem);
    controls->addSpacing(12);
    controls->addWidget(oldSystem);
    controls->addStretch(1);
    controls->addWidget(save);
    controls->addSpacing(8);
    controls->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(controls);
    layout->addWidget(chart, 1);

    connect(newSystem, &QRadioButton::toggled, this, [this](bool on) { chart->setNewSystem(on); });
    connect(save, &QPushButton::clicked, this, [this] { saveImage(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    setMinimumSize(minimumSizeHint());
    resize(sizeHint());
}

void ChartWindow::showSeries(report::SeasonSeries series, const QString& standingsCaption)
{
    caption_ = standingsCaption;
    setWindowTitle(chartTitle(standingsCaption));
    chart->setSeasonCaption(standingsCaption);
    chart->setSeries(std::move(series));
}

void ChartWindow::open()
{
    if (!placed_ && !isVisible()) placed_ = placeBesideOpener(*this);
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

// Without a window manager a window opens where it is put, and nothing
// else would keep it off the standings window's stage list.
bool placeBesideOpener(QWidget& window)
{
    const QWidget* opener = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!opener || !opener->isVisible()) return false;
    const QScreen* screen = opener->screen();
    if (!screen) return false;
    // The window gets the frame the desktop gave the standings window.
    const QRect outer = opener->frameGeometry();
    const QRect inner = opener->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect placed =
        chartPlacement(outer, window.sizeHint().expandedTo(window.minimumSize()) + frameSize,
                       window.minimumSize() + frameSize, screen->availableGeometry());
    window.setGeometry(placed.marginsRemoved(frame));
    return true;
}

void ChartWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A highlight belongs to the double click or legend click that made it:
// the chart opened again starts without one.
void ChartWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) chart->setHighlighted(0);
}

void ChartWindow::highlight(int entry)
{
    chart->setHighlighted(entry);
}

QByteArray ChartWindow::pngBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chart->toImage(kImageRatio).save(&buffer, "PNG")) return {};
    return bytes;
}

void ChartWindow::saveImage()
{
    // Beside the seasons, where the table's files are proposed too.
    const QString folder = season::applicationDirectory();
    QString name = chartTitle(caption_);
    if (name.endsWith(u'.')) name.chop(1);  // "… 2003 г.png", not "г..png"
    const QString proposed = QDir(folder).filePath(name + QStringLiteral(".png"));
    QString filter;
    QString path = platform_.saveFileName(this, QStringLiteral("Сохранить изображение"), proposed,
                                          {QStringLiteral("Рисунок PNG (*.png)")}, &filter);
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".png");
        // The dialog asked about the name without it, if at all.
        if (!platform_.mayReplace(this, path)) return;
    }
    const QByteArray bytes = pngBytes();
    if (bytes.isEmpty()) {
        platform_.warning(this, QStringLiteral("Не удалось построить изображение графика."));
        return;
    }
    const season::FileResult saved = season::saveFileAtomically(path, bytes);
    if (!saved.ok()) platform_.warning(this, saved.message());
}

}  // namespace chart

#include "ui/chart/chart_window.h"

#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "season/atomic_file.h"
#include "season/season_file.h"
#include "ui/chart/chart_rules.h"
#include "ui/chart/season_chart.h"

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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(controls);
    layout->addWidget(chart, 1);

    connect(newSystem, &QRadioButton::toggled, this,
            [this](bool on) { chart->setNewSystem(on); });
    connect(save, &QPushButton::clicked, this, [this] { saveImage(); });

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
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

QByteArray ChartWindow::pngBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chart->toImage(kImageRatio).save(&buffer, "PNG"))
        return {};
    return bytes;
}

void ChartWindow::saveImage()
{
    // Beside the seasons, where the table's files are proposed too.
    const QString folder = season::applicationDirectory();
    QString name = chartTitle(caption_);
    if (name.endsWith(u'.'))
        name.chop(1);  // "… 2003 г.png", not "г..png"
    const QString proposed = QDir(folder).filePath(name + QStringLiteral(".png"));
    QString filter;
    QString path = platform_.saveFileName(this, QStringLiteral("Сохранить изображение"), proposed,
                                          {QStringLiteral("Рисунок PNG (*.png)")}, &filter);
    if (path.isEmpty())
        return;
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
    if (!saved.ok)
        platform_.warning(this, saved.message);
}

}  // namespace chart

#include "ui/ui_setup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHelpEvent>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

namespace ui {
namespace {

// The few Qt texts a user of this program can meet, in Russian, so the
// program speaks Russian even where Qt's own translations are missing.
class RussianQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        static const QHash<QByteArray, QString> texts = {
            {"QLineEdit|&Undo", QStringLiteral("&Отменить")},
            {"QLineEdit|&Redo", QStringLiteral("&Повторить")},
            {"QLineEdit|Cu&t", QStringLiteral("&Вырезать")},
            {"QLineEdit|&Copy", QStringLiteral("&Копировать")},
            {"QLineEdit|&Paste", QStringLiteral("В&ставить")},
            {"QLineEdit|Delete", QStringLiteral("Удалить")},
            {"QLineEdit|Select All", QStringLiteral("Выделить всё")},
            {"QPlatformTheme|OK", QStringLiteral("ОК")},
            {"QPlatformTheme|Cancel", QStringLiteral("Отмена")},
            {"QPlatformTheme|&Yes", QStringLiteral("&Да")},
            {"QPlatformTheme|&No", QStringLiteral("&Нет")},
            {"QPlatformTheme|Close", QStringLiteral("Закрыть")},
            {"QShortcut|Ctrl", QStringLiteral("Ctrl")},
        };
        const auto it = texts.constFind(QByteArray(context) + '|' + source);
        return it == texts.constEnd() ? QString() : *it;
    }
};

}  // namespace

QString toolTipMarkup(const QString& tip)
{
    // "pre" keeps the blanks and never breaks the line; nothing in the tip
    // itself is read as markup.
    return QStringLiteral("<p style=\"white-space:pre\">") + tip.toHtmlEscaped() +
           QStringLiteral("</p>");
}

namespace {

// Qt guesses whether a tooltip is rich text; ours carry team and pilot
// names, which must show as typed. Shown escaped, whatever they hold, on
// one line with every blank kept, as a plain tip would be.
class PlainToolTips final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        if (tip.isEmpty()) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTipMarkup(tip), widget);
        return true;
    }
};

// Paints a group box as an etched line with nothing inside, in place of
// its own painting: the pixels of a sunken shade rectangle one line wide,
// filled as strips instead of stroked as lines, and with no style object
// of the box's own to make and polish.
class EtchedFramePainter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* frame = static_cast<QWidget*>(watched);
        QStyleOption option;
        option.initFrom(frame);
        const QColor dark = option.palette.dark().color();
        const QColor light = option.palette.light().color();
        const QRect r = frame->rect();
        const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
        QPainter painter(frame);
        // A line from `from` to `to`, both ends drawn, in either direction.
        auto line = [&painter](QPoint from, QPoint to, const QColor& colour) {
            painter.fillRect(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                                   QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))),
                             colour);
        };
        // The dark rectangle, one pixel short of the right and bottom edges.
        line({x1, y1}, {x2 - 1, y1}, dark);
        line({x1, y2 - 1}, {x2 - 1, y2 - 1}, dark);
        line({x1, y1}, {x1, y2 - 1}, dark);
        line({x2 - 1, y1}, {x2 - 1, y2 - 1}, dark);
        // The light one inside it at the top left, outside it at the bottom right.
        line({x1 + 1, y1 + 1}, {x2 - 2, y1 + 1}, light);
        line({x1 + 1, y1 + 2}, {x1 + 1, y2 - 2}, light);
        line({x1, y2}, {x2, y2}, light);
        line({x2, y1}, {x2, y2 - 1}, light);
        return true;
    }
};

// Made the first time it is drawn or measured.
class StyleIconOnDemand final : public QIconEngine {
public:
    StyleIconOnDemand(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new StyleIconOnDemand(*this); }

private:
    const QIcon& icon()
    {
        if (!made_) {
            icon_ = style_->standardIcon(which_);
            made_ = true;
        }
        return icon_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool made_ = false;
};

// The application's own style, drawn as it is. Only the icon of a tool or
// menu bar's overflow button waits until it is shown: every menu bar reads
// it from image files as it is built, and the program's never overflows.
class ApplicationStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new StyleIconOnDemand(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

class EnterPressesButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

}  // namespace

void setupApplication(QApplication& app)
{
    // Set first: a new style resets the fonts per class set below.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    // Installed last, so it is asked first.
    QCoreApplication::installTranslator(new RussianQtTexts(&app));
    app.installEventFilter(new PlainToolTips(&app));
    // The desktop ties the windows to the installed menu entry, and so to
    // its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("varnek"));

    // Where the Windows family is missing, the first present of these
    // stands in for it, with close metrics. Naming just that one spares
    // every font lookup a walk through absent families.
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        for (const char* family : {"Microsoft Sans Serif", "Liberation Sans", "Arial"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
                QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                          QString::fromLatin1(family));
                break;
            }
        }
    }
    // The windows' default font, as on the system the program was made for.
    QApplication::setFont(sansSerif(false));
    // Qt keeps the stand-ins it looked up for a missing family per script.
    // Each face is resolved once, for the script it is first asked for:
    // resolving every face for the common script lets the bold one reuse
    // the lookup made for this one instead of walking the fonts again.
    (void)QFontMetrics(QApplication::font()).height();
}

QFont sansSerif(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    // Cyrillic and Latin need no shaping; skipping it makes the first
    // paint of a full board markedly cheaper.
    // The stand-ins hold every Windows-1251 character, so no fallback
    // fonts need to be looked up either.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    // Hinting every glyph is most of what the first paint of a full board
    // costs; at this size the unhinted outlines read as well.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void setFixedFrame(QWidget* window, int width, int height)
{
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint);
    window->setFixedSize(width, height);
}

void setEtchedFrame(QGroupBox* frame)
{
    frame->installEventFilter(new EtchedFramePainter(frame));
}

QPalette everyRoleSet(QPalette palette)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}

void setBackground(QWidget* widget, int red, int green, int blue)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    widget->setPalette(palette);
    // Buttons fill with their Button role by default; ours take the colour given.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

void pressOnEnter(QAbstractButton* button)
{
    button->installEventFilter(new EnterPressesButton(button));
}

}  // namespace ui

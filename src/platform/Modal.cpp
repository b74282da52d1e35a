#include "platform/Modal.h"

#include "platform/TeclasAdiantadas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace Modal {

namespace {
Override* g_override = nullptr;
}

Override::Override(Handler h) : handler(std::move(h)), previous_(g_override) { g_override = this; }
Override::~Override() { g_override = previous_; }

void CabeNaTela(QWidget& janela, const QRect& area)
{
    if (janela.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        janela.setGeometry(area);
        return;
    }
    // The title bar and borders a window manager adds (known once shown).
    QSize moldura(8, 32);
    if (janela.windowFlags() & Qt::FramelessWindowHint)
        moldura = QSize(0, 0);
    else if (janela.isVisible())
        moldura = janela.frameGeometry().size() - janela.size();
    const QSize cabe = (area.size() - moldura).expandedTo(QSize(1, 1));
    if (QLayout* l = janela.layout())
        l->activate();
    QSize tamanho = janela.testAttribute(Qt::WA_Resized) ? janela.size() : janela.sizeHint();
    // Never so narrow that the window manager elides the title.
    tamanho.setWidth(std::max(tamanho.width(), LarguraTitulo(janela)));
    tamanho = tamanho.expandedTo(janela.minimumSize()).boundedTo(cabe);
    janela.resize(tamanho);
    const QSize total = janela.size() + moldura;
    const int x = area.x() + std::max(0, (area.width() - total.width()) / 2);
    const int y = area.y() + std::max(0, (area.height() - total.height()) / 2);
    janela.move(x, y);
}

int LarguraTitulo(const QWidget& janela)
{
    if (janela.windowTitle().isEmpty() || (janela.windowFlags() & Qt::FramelessWindowHint))
        return 0;
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(janela.windowTitle()) + 150;
}

void CabeNaTela(QWidget& janela)
{
    QScreen* tela = janela.screen();
    if (QWidget* pai = janela.parentWidget())
        tela = pai->screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (tela)
        CabeNaTela(janela, tela->availableGeometry());
}

int Run(QDialog& dialog)
{
    if (g_override) {
        Override* o = g_override;
        ++o->calls;
        // The window's own show-time code runs as it would on screen.
        dialog.setAttribute(Qt::WA_DontShowOnScreen, true);
        dialog.show();
        const int r = o->handler ? o->handler(dialog) : int(QDialog::Rejected);
        dialog.hide();
        return r;
    }
    // Tests size their windows themselves (the geometry tests fit them to a till's screen).
    CabeNaTela(dialog);
    return TeclasAdiantadas::Executa(dialog);
}

}  // namespace Modal

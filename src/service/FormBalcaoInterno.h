#pragma once
// Pieces shared by the service screen's source files; nothing else uses them.
#include "foundation/Logon.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

// A caption as a button shows it: its carriage returns become line breaks.
QString LegendaExibida(const QString& legenda);

// The inside of a scroll box of square buttons: they sit in rows at a fixed step,
// as many to a row as the width holds (or a fixed number), and move when the
// width changes; they are never created again for it.
class GradeBotoes : public QWidget {
public:
    GradeBotoes(int passo, int colunasFixas, QWidget* parent = nullptr);

    void Adiciona(QWidget* botao);
    // Deletes every button.
    void Limpa();
    const QList<QWidget*>& Botoes() const { return botoes_; }
    int Colunas() const;
    void Dispoe();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int passo_;
    int colunasFixas_;
    int larguraDisposta_ = -1;
    QList<QWidget*> botoes_;
};

// A button of the table map, painted for reading at arm's length: the name as
// large as it fits, the pre-bill time below it, the colour of its state
// (property "mapa": "livre", "ocupado" or "fechado").
class BotaoMapa : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A command button of the screen whose caption wraps at blanks (and, when a word
// still does not fit, is drawn in a smaller type) as the button narrows, so that a
// till's narrow screen never clips a caption.
class BotaoQuebra : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A panel that stands in another's place while shown. The other hides before this
// one shows, so no layout ever measures both at once (the window would take their
// summed height as its minimum and grow past the screen), and shows again once this
// one is closed.
class PainelTroca : public QFrame {
public:
    PainelTroca(QWidget* trocado, QWidget* parent) : QFrame(parent), trocado_(trocado) {}
    void setVisible(bool visivel) override;

private:
    QPointer<QWidget> trocado_;
};

namespace Balcao {

// Bits of the option word SCC5 that the screen reads.
constexpr int kSenhaGarcom = 1;   // the waiter identifies in the waiter dialog
constexpr int kAlteraPreco = 4;   // the price fields can be changed
constexpr int kAbreNoBalcao = 8;  // the screen opens on the counter sale

inline bool Tem(int palavra, int bit) { return TemAcesso(palavra, bit) == QLatin1String("S"); }

// Runs a step whose database failure is reported and then left behind, so that
// the rest of the screen still works. False when it failed.
template <class F>
bool Passo(F&& f)
{
    try {
        f();
        return true;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
}

}  // namespace Balcao

class QTableWidget;

// The "| Delivery |" page: the order list, newest first, and the doors to the
// delivery windows (FormBalcaoDelivery.cpp).
class PaginaDelivery : public QWidget {
public:
    explicit PaginaDelivery(QWidget* parent = nullptr);

    QTableWidget* DBGrid6;
    QToolButton *SpeedButton39, *SpeedButton35, *SpeedButton42, *SpeedButton36, *SpeedButton44, *SpeedButton37,
        *SpeedButton38, *SpeedButton40, *SpeedButton41, *SpeedButton43, *SpeedButton45;

    // Re-reads the list, keeping the selected order when it is still there.
    void Reseleciona();
    // The selected order's number; empty when the list is empty.
    QString Selecionado() const;
    void AbrePedido(const QString& numero);
    void SpeedButton35Click();
    void SpeedButton42Click();
    void SpeedButton44Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

#include "platform/FormAndamento.h"

#include "platform/Application.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

// Started before main: the log counts from the program's start.
const QElapsedTimer g_inicio = [] {
    QElapsedTimer t;
    t.start();
    return t;
}();

// Only the window system's own events: painting, mapping, exposing. Input waits
// for the next window (keys typed ahead are kept), and timers and the
// termination signal's notifier wait for the step to end.
constexpr QEventLoop::ProcessEventsFlags kSoDesenho =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

constexpr int kIntervaloMs = 100;  // a count repaints at most this often

}  // namespace

TFormAndamento::TFormAndamento()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(App::NomePrograma());
    setObjectName(QStringLiteral("FormAndamento"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(10);
    LabelNome = new QLabel(App::NomePrograma(), this);
    QFont f = LabelNome->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    LabelNome->setFont(f);
    LabelTexto = new QLabel(this);
    LabelTexto->setWordWrap(true);
    Barra = new QProgressBar(this);
    Barra->setTextVisible(false);
    LabelDetalhe = new QLabel(this);
    LabelAviso = new QLabel(QStringLiteral("Não feche o programa"), this);
    QFont a = LabelAviso->font();
    a.setBold(true);
    LabelAviso->setFont(a);
    for (QLabel* l : {LabelNome, LabelTexto, LabelDetalhe, LabelAviso})
        l->setAlignment(Qt::AlignCenter);
    v->addWidget(LabelNome);
    v->addWidget(LabelTexto);
    v->addWidget(Barra);
    v->addWidget(LabelDetalhe);
    v->addWidget(LabelAviso);
    Barra->hide();
    LabelDetalhe->hide();
    LabelAviso->hide();
    setFixedWidth(480);
}

TFormAndamento::~TFormAndamento() { Andamento::Instala(nullptr); }

void TFormAndamento::MostraPartida(const QString& texto)
{
    partida_ = true;
    textoPartida_ = texto;
    Mostra({texto});
}

void TFormAndamento::FimDaPartida()
{
    partida_ = false;
    Registra(QStringLiteral("pronto"));
    hide();
    QCoreApplication::processEvents(kSoDesenho);
}

void TFormAndamento::Mostra(const Andamento::Estado& e)
{
    const bool mudou = LabelTexto->text() != e.texto || LabelAviso->isVisible() != e.naoFeche
                       || Barra->isVisible() != (e.total > 0) || isHidden();
    LabelTexto->setText(e.texto);
    Barra->setVisible(e.total > 0);
    if (e.total > 0) {
        Barra->setRange(0, e.total);
        Barra->setValue(std::clamp(e.feito, 0, e.total));
    }
    LabelDetalhe->setText(e.detalhe);
    LabelDetalhe->setVisible(!e.detalhe.isEmpty());
    LabelAviso->setVisible(e.naoFeche);
    QString linha = e.texto;
    if (!e.detalhe.isEmpty())
        linha += u' ' + e.detalhe;
    if (e.naoFeche)
        linha += QStringLiteral(" \u2014 ") + LabelAviso->text();
    Pinta(mudou);
    if (linha != ultimoLog_ && isVisible()) {
        ultimoLog_ = linha;
        Registra(linha);
    }
}

void TFormAndamento::Registra(const QString& linha)
{
    std::fprintf(stderr, "kestrom [%.3f s]: %s\n", g_inicio.elapsed() / 1000.0, linha.toUtf8().constData());
    std::fflush(stderr);
}

void TFormAndamento::Esconde()
{
    if (partida_) {
        Mostra({textoPartida_});
        return;
    }
    hide();
    ultimoLog_.clear();
    QCoreApplication::processEvents(kSoDesenho);
}

void TFormAndamento::Pinta(bool sempre)
{
    if (!sempre && desdePintura_.isValid() && desdePintura_.elapsed() < kIntervaloMs)
        return;
    desdePintura_.start();
    if (isHidden()) {
        adjustSize();
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        show();
        raise();
        esperouExposicao_ = false;
    } else {
        adjustSize();
    }
    // Painted only once the window system has mapped it: wait for that once per
    // showing, a few seconds at most (a hidden desktop may never map it).
    if (!esperouExposicao_) {
        esperouExposicao_ = true;
        QElapsedTimer t;
        t.start();
        while (windowHandle() && !windowHandle()->isExposed() && t.elapsed() < 3000) {
            QCoreApplication::processEvents(kSoDesenho);
            QThread::msleep(5);
        }
    }
    repaint();
    QCoreApplication::processEvents(kSoDesenho);
}

void TFormAndamento::closeEvent(QCloseEvent* e)
{
    // Not closed by hand: it goes when the work it shows is done.
    e->ignore();
}

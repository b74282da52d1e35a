#include "platform/Andamento.h"

#include <QCoreApplication>
#include <QThread>

namespace Andamento {
namespace {
Ouvinte* g_ouvinte = nullptr;
thread_local Etapa* g_atual = nullptr;  // the innermost step of the thread

// The listener is a window: only the main thread's steps reach it.
Ouvinte* Ouve()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() ? g_ouvinte : nullptr;
}
}  // namespace

void Instala(Ouvinte* ouvinte) { g_ouvinte = ouvinte; }

Etapa::Etapa(const QString& texto, bool naoFeche) : anterior_(g_atual)
{
    estado_.texto = texto;
    estado_.naoFeche = naoFeche;
    g_atual = this;
    if (Ouvinte* o = Ouve())
        o->Mostra(estado_);
}

Etapa::~Etapa()
{
    g_atual = anterior_;
    Ouvinte* o = Ouve();
    if (!o)
        return;
    if (anterior_)
        o->Mostra(anterior_->estado_);
    else
        o->Esconde();
}

void Etapa::Avanca(int feito, int total, const QString& detalhe)
{
    estado_.feito = feito;
    estado_.total = total;
    estado_.detalhe = detalhe;
    if (Ouvinte* o = Ouve(); o && g_atual == this)
        o->Mostra(estado_);
}

QString Contagem(const QString& unidade, int feito, int total)
{
    return QStringLiteral("%1 %2 de %3").arg(unidade).arg(feito).arg(total);
}

}  // namespace Andamento

/*
 * Shows a connection failure with the server's address and offers two choices. Abortar records the
 * choice, asks the application to terminate and rejects the dialog. Conectar simply accepts,
 * leaving it to the caller to act on the result.
 */
#include "foundation/FormErro.h"

#include "platform/Application.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormErro::TFormErro(const QString& ipServidor, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Problema da Conexão :."));
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Erro ao Conectar com o servidor"), this);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new QLabel(QStringLiteral("IP do servidor : ") + ipServidor, this);
    lay->addWidget(Label1);
    lay->addWidget(Label2);
    lay->addWidget(new QLabel(QStringLiteral("Verificar se o computador esta conectado a rede local "), this));
    lay->addWidget(new QLabel(QStringLiteral("Se esse computador for o servidor click em Conectar"), this));
    lay->addWidget(new QLabel(QStringLiteral("Se for um terminal aborte e verifique as conexão /hub e tente novamente"), this));
    auto* botoes = new QHBoxLayout;
    BitBtnAbortar = new QPushButton(QStringLiteral("Abortar"), this);
    BitBtnConectar = new QPushButton(QStringLiteral("Conectar"), this);
    botoes->addWidget(BitBtnAbortar);
    botoes->addWidget(BitBtnConectar);
    lay->addLayout(botoes);
    // Focus starts on Abortar, so Enter by default aborts rather than connects.
    setTabOrder(BitBtnAbortar, BitBtnConectar);
    BitBtnAbortar->setFocus();
    connect(BitBtnAbortar, &QPushButton::clicked, this, &TFormErro::AbortarClick);
    connect(BitBtnConectar, &QPushButton::clicked, this, &TFormErro::ConectarClick);
}

void TFormErro::AbortarClick()
{
    // Set before closing, so Abortou() already answers true when the caller regains control.
    abortou_ = true;
    App::RequestTerminate();
    reject();
}

void TFormErro::ConectarClick()
{
    accept();
}

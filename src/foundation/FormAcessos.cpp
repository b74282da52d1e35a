/*
 * Builds the supervisor dialog from the shared password fields and checks the typed name and
 * password with ConfereSupervisor. On a match it copies the user's master flag, system rights and
 * name into the shared values and accepts. On a miss or a query error the dialog stays open.
 */
#include "foundation/FormAcessos.h"

#include "foundation/Acesso.h"
#include "foundation/CamposSenha.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QLineEdit>
#include <QPushButton>

TFormAcessos::TFormAcessos(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Operação Restrita"));
    const CamposSenha c = MontaCamposSenha(this, QStringLiteral("Controle de Acesso"),
                                           {QStringLiteral("Essa operação precisa de"), QStringLiteral("SENHA MASTER")});
    EditNome = c.EditNome;
    EditSenha = c.EditSenha;
    BitBtnSair = c.BitBtnSair;
    BitBtnConfirmar = c.BitBtnConfirmar;
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFormAcessos::BitBtnConfirmarClick);
    connect(BitBtnSair, &QPushButton::clicked, this, &TFormAcessos::BitBtnSairClick);
    NomeLiberador.clear();
    AcessoLiberado = 0;
}

void TFormAcessos::BitBtnConfirmarClick()
{
    // MasterLiberado is reset before the check, so a failed or erroring attempt never leaves an
    // earlier master grant in place.
    MasterLiberado = QStringLiteral("N");
    std::optional<Usuario> u;
    try {
        u = ConfereSupervisor(*Logon, EditNome->text(), EditSenha->text());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    if (!u) {
        Dialogs::Notice(QStringLiteral("Usuário ou Senha -> Está Incorreta"));
        EditNome->setFocus();
        return;
    }
    MasterLiberado = u->master;
    AcessoLiberado = u->sistema;
    NomeLiberador = u->nome;
    // BitBtnSairClick does not clear UltimoLiberador, so it keeps the last supervisor who
    // confirmed.
    UltimoLiberador = u->nome;
    accept();
}

void TFormAcessos::BitBtnSairClick()
{
    NomeLiberador.clear();
    AcessoLiberado = 0;
    reject();
}

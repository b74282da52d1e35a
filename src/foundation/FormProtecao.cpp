/*
 * Runs the start-up login dialog. Its fields come from MontaCamposSenha. Confirmar checks the name
 * and password against the database through *Logon, and Sair ends the program. A match fills the
 * login globals, writes one history row per user returned and accepts the dialog. A database error
 * clears those globals and shows the error. Each miss counts in Falhas, and the fourth miss ends
 * the program.
 */
#include "foundation/FormProtecao.h"

#include "foundation/Acesso.h"
#include "foundation/CamposSenha.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

TFormProtecao::TFormProtecao(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Ombrix"));
    const CamposSenha c = MontaCamposSenha(
        this, QStringLiteral("Ombrix"),
        {QStringLiteral("Informe um usúario com permissão"), QStringLiteral("para acessar o sistema")});
    EditNome = c.EditNome;
    EditSenha = c.EditSenha;
    BitBtnSair = c.BitBtnSair;
    BitBtnConfirmar = c.BitBtnConfirmar;
    setStyleSheet(QStringLiteral("TFormProtecao { border: 2px solid #3b4a5e; }"));
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFormProtecao::BitBtnConfirmarClick);
    connect(BitBtnSair, &QPushButton::clicked, this, &TFormProtecao::BitBtnSairClick);
}

void TFormProtecao::BitBtnConfirmarClick()
{
    QList<Usuario> usuarios;
    try {
        CarregaEmpresa(*Logon);
        // Every user returned is applied in turn, so with several matches the last one decides
        // NomeLogin and the access levels, while each gets its own history row.
        usuarios = ConfereUsuarios(*Logon, EditNome->text(), EditSenha->text());
        for (const Usuario& u : usuarios) {
            NomeLogin = u.nome;
            MasterLogin = u.master;
            AcessoLiberado = u.sistema;
            AcessoOperador = u.sistema;
            GravaHistorico(*Logon, u.nome, QStringLiteral("Entrou Programa"));
        }
    } catch (const SqlError& e) {
        // Nobody is logged in by a half-done attempt.
        NomeLogin.clear();
        MasterLogin.clear();
        AcessoLiberado = AcessoOperador = 0;
        Dialogs::Error(e.Text());
        return;
    }
    if (!usuarios.isEmpty()) {
        accept();
        return;
    }
    // Falhas keeps counting across clicks, and the test is greater than 3, so the fourth wrong
    // attempt is the one that requests termination and rejects the dialog.
    ++Falhas;
    Dialogs::Notice(QStringLiteral("Usuário ou Senha -> Está Incorreta"));
    EditNome->setFocus();
    if (Falhas > 3) {
        QApplication::beep();
        Dialogs::Notice(QStringLiteral("Número de tentativas esgotadas."));
        App::RequestTerminate();
        reject();
    }
}

void TFormProtecao::BitBtnSairClick()
{
    App::RequestTerminate();
    reject();
}

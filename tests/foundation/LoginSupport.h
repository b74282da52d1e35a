#pragma once
// Helpers of the login, supervisor and users tests.
#include "foundation/FormAcessos.h"
#include "foundation/Logon.h"
#include "foundation/Senhas.h"
#include "foundation/Shared.h"
#include "platform/Modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

// Inserts a user as the users window would (hash) or as an old database holds it (clear).
inline int InsereUsuario(TLogon& logon, const QString& nome, const QString& senha, const QString& master, int sistema,
                         bool clara = false)
{
    logon.Executa(QStringLiteral("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values (?, ?, ?, ?)"),
                  {nome, clara ? senha : Senhas::Hash(senha), master, sistema});
    return logon.Valor(QStringLiteral("select max(ID) from KESTROM")).toInt();
}

// Answers a supervisor dialog with the name and password (a null name: "Sair").
inline int RespondeSupervisor(TFormAcessos& f, const QString& nome, const QString& senha)
{
    if (nome.isNull()) {
        f.BitBtnSair->click();
    } else {
        f.EditNome->setText(nome);
        f.EditSenha->setText(senha);
        f.BitBtnConfirmar->click();
        if (f.result() != QDialog::Accepted)
            f.BitBtnSair->click();
    }
    return f.result();
}

// Answers every supervisor dialog so.
class SupervisorResponde {
public:
    SupervisorResponde(QString nome, QString senha)
        : override_([nome, senha](QDialog& d) {
              auto* f = qobject_cast<TFormAcessos*>(&d);
              return f ? RespondeSupervisor(*f, nome, senha) : int(QDialog::Rejected);
          })
    {
    }
    int Vezes() const { return override_.calls; }

private:
    Modal::Override override_;
};

// The audit rows as "OPERADOR:ACAO", in order.
inline QStringList Historico(TLogon& l)
{
    QStringList r;
    QSqlQuery q(l.Db());
    q.exec("select OPERADOR || ':' || ACAO from HISTORICO order by ID");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The shared values of a logged-in user.
inline void Entra(const QString& nome, int sistema, const QString& master)
{
    NomeOperador = nome;
    AcessoOperador = AcessoLiberado = sistema;
    OperadorMaster = MasterLiberado = master;
    NomeLiberador.clear();
    UltimoLiberador.clear();
}

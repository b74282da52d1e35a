/*
 * Empties whole groups of tables after a confirmation. The dialog shows one S/N field per name
 * from Limpeza::Nomes. Marcados maps each field holding S to the Grupo with the same index.
 * BitBtn3Click confirms and then calls Limpeza::Executa, which runs each group's Sentencas in one
 * transaction and writes a HISTORICO row. Nomes, the Grupo enum and the fields are linked only by
 * index, so their orders must stay equal.
 */
#include "finance/FormLimpa.h"

#include "foundation/Acesso.h"
#include "foundation/Cadastro.h"
#include "foundation/CashPeriod.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Limpeza {

// Index i names Grupo(i). Executa, Marcados and the confirmation all look names up by that index.
QStringList Nomes()
{
    return {QStringLiteral("Arquivo de Produtos"), QStringLiteral("Ficha de Movimento do estoque"),
            QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Pagar"),
            QStringLiteral("Controle de Caixa/Faturamento")};
}

QStringList Sentencas(Grupo g)
{
    switch (g) {
    case Produtos:
        return {"delete from produtos ", "delete from estfic ", "delete from TIPBAIXA ", "delete from KitMaster ",
                "delete from KITPROD "};
    case Estoque:
        // This group keeps the products and zeroes every product's estgeral, while it deletes the
        // stock cards and services.
        return {"delete from estfic ", "update produtos set estgeral = '0'", "delete from Servico "};
    case Receber:
        return {"delete from RecFic", "delete from RecArq"};
    case Pagar:
        return {"delete from PagFic", "delete from PagArq"};
    case Caixa:
        // The deletion log keeps who deleted what; like the receivables and stock
        // rows it is detached from the periods, whose numbering starts again at 1.
        return {"delete from DespLoja", "delete from Servico", "delete from Fatura", "delete from CabMesa",
                "delete from Mesa", "delete from Couver", "delete from Sangria",
                "update RecArq set caixa = '0',caixaBaixa = '0'", "update estfic set caixa = '0'",
                "update LOG set caixa = 0", "delete from ContData", "delete from ContCaixa"};
    // NumGrupos, or any value outside the enum, yields no statements.
    default:
        return {};
    }
}

QString Executa(TLogon& logon, const QList<Grupo>& grupos, const QString& operador)
{
    // The open-period check and every statement run under this transaction. A throwing statement
    // leaves the function before Commit, so Commit is reached only after all of them succeeded.
    Transacao t(logon);
    // Any open cash period refuses the whole run before a single statement executes. The caller
    // shows the returned text.
    if (CashPeriod::Aberto(logon) > 0)
        return kCaixaAberto;
    QStringList nomes;
    // Walking the enum, instead of the list, runs the groups in enum order whatever order grupos
    // holds. A group listed twice still runs only once.
    for (int g = 0; g < NumGrupos; ++g) {
        if (!grupos.contains(Grupo(g)))
            continue;
        nomes << Nomes().at(g);
        for (const QString& s : Sentencas(Grupo(g)))
            logon.Executa(s);
    }
    // The row is written even when no group ran, with "nada" as its action. Each value is cut to
    // 25, 30 or 40 characters, so with all five groups marked the joined names lose everything
    // past the fortieth character.
    logon.Executa(QStringLiteral("insert into HISTORICO (ID, HORA, OPERADOR, ACAO) values (GEN_ID(HISTORICO, 1), ?, ?, ?)"),
                  {HoraHistorico().left(25), operador.left(30),
                   (QStringLiteral("Limpa: ") + (nomes.isEmpty() ? QStringLiteral("nada") : nomes.join(u','))).left(40)});
    t.Commit();
    return {};
}

}  // namespace Limpeza

TFormLimpa::TFormLimpa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Reorganiza todos os Arquivos"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Inicializa Arquivos"), this));
    lay->addWidget(new QLabel(QStringLiteral("Marque  S para os arquivos que deseja zerar"), this));
    auto* form = new QFormLayout;
    BitBtn3 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    QList<QWidget*> cadeia;
    for (const QString& nome : Limpeza::Nomes()) {
        // Each field starts at "N" and takes one letter. On leaving the field, anything other than
        // S or N becomes N.
        auto* e = new QLineEdit(QStringLiteral("N"), this);
        e->setMaxLength(1);
        Cadastro::Maiusculas(e);
        Cadastro::AoSair(e, [e] {
            const QString t = e->text().trimmed();
            if (t != QLatin1String("S") && t != QLatin1String("N"))
                e->setText(QStringLiteral("N"));
        });
        form->addRow(nome, e);
        campos << e;
        cadeia << e;
    }
    lay->addLayout(form);
    for (QPushButton* b : {BitBtn3, BitBtn2})
        b->setAutoDefault(false);
    lay->addLayout(Cadastro::Botoes({BitBtn3, BitBtn2}));
    // Enter walks through the five fields and then to Confirmar. Retornar is left out of the
    // chain.
    cadeia << BitBtn3;
    Cadastro::EnterCadeia(cadeia);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormLimpa::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The tables are closed however the dialog ends, whether by accept, by reject or by the window
    // closing.
    connect(this, &QDialog::finished, this, [] { Logon->FechaTabelas(); });
}

QList<Limpeza::Grupo> TFormLimpa::Marcados() const
{
    QList<Limpeza::Grupo> r;
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i]->text() == QLatin1String("S"))
            r << Limpeza::Grupo(i);
    return r;
}

void TFormLimpa::BitBtn3Click()
{
    const QList<Limpeza::Grupo> grupos = Marcados();
    // With nothing marked there is no question to ask. Executa still runs, and it logs "nada".
    if (!grupos.isEmpty()) {
        QStringList nomes;
        for (Limpeza::Grupo g : grupos)
            nomes << Limpeza::Nomes().at(g);
        if (!Dialogs::Ask(QStringLiteral("Os arquivos abaixo serão apagados definitivamente:\n\n") +
                          nomes.join(u'\n') + QStringLiteral("\n\nConfirma ?")))
            return;
    }
    try {
        // The log names NomeLiberador when one is set, and NomeOperador otherwise.
        if (const QString recusa = Limpeza::Executa(*Logon, grupos, NomeLiberador.isEmpty() ? NomeOperador : NomeLiberador);
            !recusa.isEmpty()) {
            Dialogs::Notice(recusa);
            return;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    Dialogs::Notice(Limpeza::kConcluido);
    // The dialog closes only after a committed run.
    accept();
}

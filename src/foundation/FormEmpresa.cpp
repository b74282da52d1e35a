/*
 * Edits the single EMPRESA row: the dialog shows the seven columns, locks the name, address, city
 * and state unless the operator is a master, and on "Retornar" writes only the columns the
 * operator could change. Each write goes through GravaNaLinha, which checks the texts against a
 * Cadastro::Tabela and updates at most one row. The values read by FormCreate are kept in lidos_,
 * and BitBtn1Click compares them with the stored row inside a transaction before writing. After a
 * successful save the row is read again and copied into the global company header variables.
 */
#include "foundation/FormEmpresa.h"

#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/TransacaoRepetida.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace Cadastro;

// The three columns any operator may change. The static local is built on the first call and
// shared by every later call.
const Cadastro::Tabela& TFormEmpresa::Tabela()
{
    static const Cadastro::Tabela t(QStringLiteral("EMPRESA"), QString(), QString(),
                                    {{QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
                                     {QStringLiteral("IESTADUAL"), QStringLiteral("I Estadual")},
                                     {QStringLiteral("FAX"), QStringLiteral("Telefone")}});
    return t;
}

namespace {
// Writes the columns to the one company row after the width checks of the table.
QString GravaNaLinha(const Cadastro::Tabela& t, const QMap<QString, QString>& valores)
{
    // Confere checks the values against the table and returns the refusal text, or empty when they
    // pass; it also fills v.
    QVariantList v;
    if (QString recusa = Confere(t, valores, &v); !recusa.isEmpty())
        return recusa;
    // QMap keys come back sorted, so the SET list for CNPJ, IESTADUAL and FAX reads "CNPJ = ?, FAX
    // = ?, IESTADUAL = ?".
    QStringList sets;
    for (const QString& c : valores.keys())
        sets << c + QStringLiteral(" = ?");
    // The table holds one row; "rows 1" keeps an old database with more from having them all overwritten.
    if (Logon->Executa(QStringLiteral("update EMPRESA set %1 rows 1").arg(sets.join(QStringLiteral(", "))), v) != 1)
        return QStringLiteral("  Cadastro da empresa não encontrado, nada foi gravado  ");
    // An empty answer means the row was updated.
    return QString();
}

// Column order is shared by the select in FormCreate, the reader lambda in BitBtn1Click and the
// conflict query's column list. Index 4 onward (CNPJ, IESTADUAL, FAX) are the columns every
// operator writes, which is what mid(4) takes.
const QStringList kColunas{QStringLiteral("EMPRESA"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),
                           QStringLiteral("ESTADO"),  QStringLiteral("CNPJ"),     QStringLiteral("IESTADUAL"),
                           QStringLiteral("FAX")};

// The master-only identification columns plus CNPJ, used to check their widths and to find their
// legends.
const Cadastro::Tabela& TabelaIdentificacao()
{
    static const Cadastro::Tabela t(QStringLiteral("EMPRESA"), QString(), QString(),
                                    {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                                     {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                                     {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                                     {QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                                     {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")}});
    return t;
}
}  // namespace

// The three always-editable columns, written in one update.
QString GravaEmpresa(const QString& cnpj, const QString& iestadual, const QString& fax)
{
    return GravaNaLinha(TFormEmpresa::Tabela(), {{QStringLiteral("CNPJ"), cnpj},
                                                 {QStringLiteral("IESTADUAL"), iestadual},
                                                 {QStringLiteral("FAX"), fax}});
}

// A name that is blank after trimming is refused before anything is checked or written. Every text
// is trimmed, and the state is also upper-cased, so " sp " is stored as "SP".
QString GravaIdentificacao(const IdentificacaoEmpresa& e)
{
    if (e.nome.trimmed().isEmpty())
        return QStringLiteral("  Informe o nome da empresa  ");
    return GravaNaLinha(TabelaIdentificacao(), {{QStringLiteral("EMPRESA"), e.nome.trimmed()},
                                                {QStringLiteral("ENDERECO"), e.endereco.trimmed()},
                                                {QStringLiteral("CIDADE"), e.cidade.trimmed()},
                                                {QStringLiteral("ESTADO"), e.estado.trimmed().toUpper()},
                                                {QStringLiteral("CNPJ"), e.cnpj.trimmed()}});
}

TFormEmpresa::TFormEmpresa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro da Empresa"), this));

    auto* grupo = new QGroupBox(QStringLiteral("Cadastro da Empresa"), this);
    auto* g = new QGridLayout(grupo);
    struct Linha {
        QLineEdit** edit;
        const char* legenda;
        const char* dica;
        bool editavel;
    };
    // The last field says whether a line is editable for every operator. The master flag below
    // unlocks the other four.
    const Linha linhas[] = {{&DBEdit1, "Empresa", "Nome da Empresa", false},
                            {&DBEdit2, "Endereço", "Endereço da Empresa", false},
                            {&DBEdit3, "Cidade", "", false},
                            {&DBEdit4, "Estado", "", false},
                            {&DBEdit5, "CNPJ", "", true},
                            {&DBEdit6, "I Estadual", "", true},
                            {&DBEdit9, "Telefone", "Fone", true}};
    // The identification is the master's to correct (it was given at installation).
    const bool master = OperadorMaster == QLatin1String("S");
    int i = 0;
    for (const Linha& l : linhas) {
        // Each edit is created here and its pointer stored in the member that linha.edit points
        // at, so DBEdit1..DBEdit9 are only valid after this loop.
        auto* e = new QLineEdit(grupo);
        *l.edit = e;
        const bool editavel = l.editavel || master;
        // A locked field also loses focus, so Tab and Enter skip it instead of landing on text
        // that cannot be changed.
        e->setReadOnly(!editavel);
        if (!editavel)
            e->setFocusPolicy(Qt::NoFocus);
        e->setToolTip(QString::fromUtf8(l.dica));
        g->addWidget(new QLabel(QString::fromUtf8(l.legenda), grupo), i, 0);
        g->addWidget(e, i, 1);
        ++i;
    }
    lay->addWidget(grupo);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn1->setToolTip(QStringLiteral("Confirma e retornar ao menu principal"));
    // "Retornar" always saves: without a second button an edit could not be undone.
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setToolTip(QStringLiteral("Retornar sem gravar as alterações"));
    // With auto-default off, Enter pressed on Cancelar's neighbours does not close the dialog
    // without saving.
    BitBtn2->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1, 1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    // Only when the identification is editable does Enter walk through the name, address, city and
    // state to CNPJ; otherwise the chain starts at CNPJ.
    if (master)
        EnterCadeia({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5});
    EnterCadeia({DBEdit5, DBEdit6, BitBtn1});
    EnterVai(DBEdit9, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEmpresa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The row is loaded as soon as the widgets exist.
    FormCreate();
}

void TFormEmpresa::FormCreate()
{
    try {
        QSqlQuery& q = Logon->ExecutaSql(
            QStringLiteral("Empresa"),
            QStringLiteral("select first 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, FAX from empresa"), "open");
        // Cleared before reading, so an empty table leaves no stale snapshot and the later
        // conflict check compares nothing.
        lidos_.clear();
        if (q.next()) {
            QLineEdit* const edits[] = {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit9};
            // Seven edits match the seven selected columns by position, and each value is also
            // stored under its kColunas name.
            for (int i = 0; i < 7; ++i) {
                edits[i]->setText(q.value(i).toString());
                lidos_.insert(kColunas[i], q.value(i).toString());
            }
        }
    } catch (const SqlError& e) {
        // On a database error the fields stay as they were and the dialog remains usable.
        Dialogs::Error(e.Text());
    }
}

void TFormEmpresa::BitBtn1Click()
{
    // A change that was not stored is said so, and the window stays open with it.
    try {
        // The fields are editable only for a master, so this flag decides whether the
        // identification is written too.
        const bool identificacao = !DBEdit1->isReadOnly();
        // Only the columns this save writes are compared with the row as shown.
        AlteradoEmOutroTerminal::Textos escritos;
        // Columns missing from lidos_ (no row was read) are left out of the comparison.
        for (const QString& c : identificacao ? kColunas : kColunas.mid(4))
            if (lidos_.contains(c))
                escritos.insert(c, lidos_.value(c));
        // Describes the row for the conflict check: the table, the columns to select, how to turn
        // a result row into column texts, and how to name a column to the operator.
        const AlteradoEmOutroTerminal::Linha linha{
            QStringLiteral("EMPRESA"), kColunas.join(QStringLiteral(", ")),
            [](const QSqlQuery& q) {
                AlteradoEmOutroTerminal::Textos t;
                for (int i = 0; i < kColunas.size(); ++i)
                    t.insert(kColunas[i], q.value(i).toString());
                return t;
            },
            [](const QString& coluna) {
                const Campo* f = TabelaIdentificacao().Acha(coluna);
                if (!f)
                    f = Tabela().Acha(coluna);
                return f ? f->legenda : coluna;
            }};
        const QString recusa = SemConflito([&] { return RepeteEmConflito([&]() -> QString {
            // Both writes run inside this transaction. Commit is only called when the check and
            // both writes return empty.
            Transacao tr(*Logon);
            // A non-empty text from the check names what changed elsewhere; it is returned as the
            // refusal before any write.
            if (const auto mudou = AlteradoEmOutroTerminal::ConfereUnica(*Logon, linha, escritos); mudou && !mudou->isEmpty())
                return *mudou;
            QString r;
            if (identificacao)
                r = GravaIdentificacao({DBEdit1->text(), DBEdit2->text(), DBEdit3->text(), DBEdit4->text(), DBEdit5->text()});
            // The identification is written first; if it is refused, the company columns are not
            // attempted.
            if (r.isEmpty())
                r = GravaEmpresa(DBEdit5->text(), DBEdit6->text(), DBEdit9->text());
            if (r.isEmpty())
                tr.Commit();
            return r;
        }); });
        // The refusal is shown and the dialog stays open with the typed values.
        if (!recusa.isEmpty()) {
            Dialogs::Notice(recusa);
            return;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // The header as stored (trimmed, the state in capitals).
    FormCreate();
    NomeEmpresa = DBEdit1->text();
    EnderecoEmpresa = DBEdit2->text();
    CidadeEmpresa = DBEdit3->text();
    EstadoEmpresa = DBEdit4->text();
    CnpjEmpresa = DBEdit5->text();
    InscricaoEmpresa = DBEdit6->text();
    FaxEmpresa = DBEdit9->text();
    // Accepted only after a successful save; every failure path above has already returned.
    accept();
}

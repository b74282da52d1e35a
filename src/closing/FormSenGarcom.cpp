/*
 * Identifies a waiter by code and password. Leaving the code field shows the name of the first row
 * found for that code. Confirmation sends code and password to ConfereGarcom, which checks each
 * VENDEDOR row with that code, in id order. A stored hash is verified; a plain stored password is
 * compared after normalization and, on a match, replaced by its hash. The dialog ends Accepted
 * only when a code came back, and that code is left in CodigoEscolhido.
 */
#include "closing/FormSenGarcom.h"

#include "closing/Campos.h"
#include "foundation/SenhaGarcom.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct LinhaGarcom {
    // One VENDEDOR row with that code. cep holds its stored password, either plain or hashed.
    QVariant id;
    int codigo = 0;
    QString cep;
};

// A hash written into a column too narrow for it would be cut and lock the waiter out.
bool CepComporta(TLogon& logon, int tamanho)
{
    // Reads the declared length of VENDEDOR.CEP from the Firebird system tables, preferring the
    // character length to the byte length. No such column gives null and is refused.
    const QVariant v = logon.Valor(
        QStringLiteral("select coalesce(f.rdb$character_length, f.rdb$field_length) from rdb$relation_fields r "
                       "join rdb$fields f on r.rdb$field_source = f.rdb$field_name "
                       "where r.rdb$relation_name = 'VENDEDOR' and r.rdb$field_name = 'CEP'"));
    return !v.isNull() && v.toInt() >= tamanho;
}

void GravaHash(TLogon& logon, const LinhaGarcom& g, const QString& normalizada)
{
    const QString hash = HashSenhaGarcom(normalizada);
    // An empty hash is never written. The plain password stays as it is.
    if (hash.isEmpty())
        return;
    try {
        // Too narrow a column keeps the plain password. The next identification matches it again
        // and tries the upgrade again.
        if (!CepComporta(logon, int(hash.size())))
            return;
        // Only the value just checked is replaced: a password changed meanwhile stands.
        logon.Executa(QStringLiteral("update vendedor set cep = ? where id = ? and cep = ?"), {hash, g.id, g.cep});
    } catch (const SqlError&) {
        // The waiter is identified all the same; the next identification tries again.
    }
}

}  // namespace

std::optional<GarcomLocalizado> LocalizaGarcom(const QString& codigo, TLogon& logon)
{
    // A code that is not a whole number gives no waiter, and no query is made.
    const auto n = NumeroInteiro(codigo);
    if (!n)
        return std::nullopt;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("vendedor"),
                                    QStringLiteral("select codigo, nome from vendedor where codigo = ? order by id"),
                                    {*n}, QStringLiteral("open"));
    if (!q.next())
        return std::nullopt;
    // Only the first row, in id order, names the waiter.
    return GarcomLocalizado{q.value(0).toInt(), q.value(1).toString()};
}

QString ConfereGarcom(const QString& codigo, const QString& senha, TLogon& logon)
{
    const auto n = NumeroInteiro(codigo);
    const QString normalizada = NormalizaSenhaGarcom(senha);
    // An empty password, after normalization, never identifies anyone.
    if (!n || normalizada.isEmpty())
        return {};
    QList<LinhaGarcom> linhas;
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("vendedor"),
                                        QStringLiteral("select id, codigo, cep from vendedor where codigo = ? order by id"),
                                        {*n}, QStringLiteral("open"));
        while (q.next())
            linhas.append({q.value(0), q.value(1).toInt(), q.value(2).toString()});
    }
    // Rows with the same code are tried in id order, and the first whose password matches gives
    // the code.
    for (const LinhaGarcom& g : linhas) {
        if (EhHashSenhaGarcom(g.cep)) {
            if (ConfereSenhaGarcom(normalizada, g.cep))
                return QString::number(g.codigo);
        } else if (NormalizaSenhaGarcom(g.cep) == normalizada) {
            // The upgrade runs before the code is answered. Its failures are swallowed, so the
            // identification succeeds either way.
            GravaHash(logon, g, normalizada);
            return QString::number(g.codigo);
        }
    }
    return {};
}

TFormSenGarcom::TFormSenGarcom(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selecione um Garçom"));
    auto* lay = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Controle de Comanda"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    lay->addWidget(titulo);
    lay->addWidget(new QLabel(QStringLiteral("Identificação do Garçon"), this));

    auto* grade = new QGridLayout;
    Edit42 = new QLineEdit(this);
    Label79 = new QLabel(this);
    Edit43 = new QLineEdit(this);
    Edit43->setEchoMode(QLineEdit::Password);
    grade->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    grade->addWidget(Edit42, 0, 1);
    grade->addWidget(Label79, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Senha"), this), 2, 0);
    grade->addWidget(Edit43, 2, 1);
    lay->addLayout(grade);

    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Confirma"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    EnterMoveFoco(Edit42, Edit43);
    EnterMoveFoco(Edit43, BitBtn1);
    AoSair(Edit42, this, [this] { Edit42Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSenGarcom::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSenGarcom::BitBtn2Click);
    FormCreate();
}

void TFormSenGarcom::FormCreate()
{
    // Cleared, so a dialog closed without confirming leaves no code chosen.
    CodigoEscolhido.clear();
    // The fields start empty: no code or password is offered.
    Edit42->clear();
    Edit43->clear();
    Label79->setText(QStringLiteral("Nome do Garçom"));
}

void TFormSenGarcom::Edit42Exit()
{
    if (Edit42->text().trimmed().isEmpty())
        return;
    if (const auto g = LocalizaGarcom(Edit42->text(), *Logon)) {
        // The name is cut to 12 characters. The repaint draws it at once, before the focus moves
        // to the password.
        Label79->setText(g->nome.left(12));
        Label79->repaint();
        Edit43->setFocus();
        return;
    }
    // The code "0" that is not found is let pass without a notice.
    if (Edit42->text().trimmed() == QLatin1String("0"))
        return;
    Dialogs::Notice(QStringLiteral(" Garcom não Localizado.. "));
    Edit42->clear();
    Edit42->setFocus();
}

void TFormSenGarcom::BitBtn1Click()
{
    CodigoEscolhido.clear();
    if (!Edit42->text().trimmed().isEmpty())
        CodigoEscolhido = ConfereGarcom(Edit42->text(), Edit43->text(), *Logon);
    // An empty code field is rejected without any query. So is any code or password that does not
    // match.
    done(CodigoEscolhido.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void TFormSenGarcom::BitBtn2Click()
{
    // Cleared, so that Retornar never leaves a code from an earlier confirmation.
    CodigoEscolhido.clear();
    reject();
}

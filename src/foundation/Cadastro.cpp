/*
 * Edits rows of tables described by Tabela: column types come from the schema, rows are read into
 * a Registro as texts, and typed texts are checked and converted before writing. Ficha ties
 * columns to line edits and labels and keeps the current Registro, whose `valores` hold the texts
 * being edited and whose `lidos` hold those read; Mostra pushes the values to the screen.
 * Ficha::Grava collects the edits and calls Grava, which runs Salva through Tenta. Salva converts
 * with Confere and, inside a transaction retried on conflict, re-reads the row under lock, checks
 * that the code is unique and then updates or inserts. SemConflito turns update conflicts into
 * refusals, and Tenta shows refusals and errors in dialogs.
 */
#include "foundation/Cadastro.h"
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/TransacaoRepetida.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Schema.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"
#include "platform/Dialogs.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <utility>

namespace Cadastro {

namespace {

// A private statement: the shared scratch queries may be in use by the caller.
QSqlQuery Abre(const QString& sql, const QVariantList& valores = {}) { return Logon->Avulsa(sql, valores); }

// A null value is empty text whatever the type; integers are written without decimals and dates as
// dd/MM/yyyy.
QString TextoDe(const QVariant& v, Tipo tipo)
{
    if (v.isNull())
        return QString();
    switch (tipo) {
    case Tipo::Inteiro:
        return QString::number(v.toLongLong());
    case Tipo::Numero:
        return Decimal::FromVariant(v).FormatTrim();
    case Tipo::Data:
        // Four-digit year: a birth date of 1945 must not come back as 2045.
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::Texto:
        break;
    }
    return v.toString();
}

// A one-line column (VARCHAR: names, addresses, descriptions) never stores a
// control code that could reach a printer as a command; wider texts stay as typed.
QString UmaLinha(const Campo* f, const QString& texto)
{
    // `tamanho` is above zero only for columns the schema declares VARCHAR(n), so other texts pass
    // unchanged; a null field passes unchanged too.
    return f && f->tamanho > 0 ? ValoresDigitados::SemControles(texto) : texto;
}

// A column's text on screen: a money column with two decimals and a comma, others as stored.
QString NaTela(const Campo* f, const QString& texto)
{
    if (!f || !f->dinheiro)
        return texto;
    const auto d = Decimal::Parse(texto);
    // A text that does not parse as a number is shown as it is.
    return d ? d->Format(2) : texto;
}

// The screen still shows the value as read: numbers compare as values, so "8,50"
// on screen for a stored 8,5 (or a typed "8.5") is no change.
bool MesmoValor(const Campo* f, const QString& lido, const QString& tela)
{
    // Equal texts always match; otherwise only Numero columns are compared as values, so "8,5"
    // read and "8,50" on screen match, while two different texts of a Texto column never do.
    if (lido == tela)
        return true;
    if (!f || f->tipo != Tipo::Numero)
        return false;
    const auto a = Decimal::Parse(NaTela(f, lido));
    const auto b = Decimal::Parse(tela);
    return a && b && *a == *b;
}

// A column's text as what it means: a blank one as the value it stands for.
QString Sentido(const Campo* f, const QString& texto)
{
    // A non-blank text means itself. A blank one means the column's VazioComo text when set, else
    // "0" for numbers; blank texts and dates stay blank. With VazioComo "N", "" and "N" both
    // become "N" and match.
    if (!f || !texto.trimmed().isEmpty())
        return texto;
    if (!f->vazio.isNull())
        return f->vazio;
    return f->tipo == Tipo::Numero || f->tipo == Tipo::Inteiro ? QStringLiteral("0") : texto;
}

// The value loaded and the one stored now mean the same, so another terminal's
// save between them changed nothing of it: a blank price and a 0, a blank flag
// and the "N" it shows as.
bool MesmoSentido(const Campo* f, const QString& lido, const QString& agora)
{
    return MesmoValor(f, Sentido(f, lido), Sentido(f, agora));
}

QString Colunas(const Tabela& t)
{
    // The order ID, key, then each field is what RegistroDe reads back by position: 0, 1 and i +
    // 2.
    QStringList c{QStringLiteral("ID"), t.chave};
    for (const Campo& f : t.campos)
        c << f.coluna;
    return c.join(QStringLiteral(", "));
}

Registro RegistroDe(const Tabela& t, const QSqlQuery& q)
{
    Registro r;
    r.id = q.value(0).toLongLong();
    if (t.chaveTexto)
        r.codigoTexto = q.value(1).toString();
    else
        r.codigo = q.value(1).toLongLong();
    for (int i = 0; i < t.campos.size(); ++i)
        r.valores[t.campos[i].coluna] = TextoDe(q.value(i + 2), t.campos[i].tipo);
    // `lidos` starts equal to `valores`, so the next save compares what is stored then with what
    // was read now.
    r.lidos = r.valores;
    return r;
}

std::optional<Registro> LeUm(const Tabela& t, const QString& resto, const QVariantList& valores)
{
    // "first 1" together with the "order by ID" of the callers picks the lowest ID when several
    // rows share a code.
    QSqlQuery q = Abre(QStringLiteral("select first 1 %1 from %2 %3").arg(Colunas(t), t.nome, resto), valores);
    if (!q.next())
        return std::nullopt;
    return RegistroDe(t, q);
}

QString Aspas(const QString& s) { return u'"' + s + u'"'; }

QVariant Chave(const Tabela& t, const Registro& r)
{
    return t.chaveTexto ? QVariant(r.codigoTexto) : QVariant(r.codigo);
}

bool MesmaChave(const Tabela& t, const QVariant& lida, const Registro& r)
{
    // A null stored key never matches, so Salva treats the record as taking a new code and runs
    // the uniqueness check.
    if (lida.isNull())
        return false;
    return t.chaveTexto ? lida.toString() == r.codigoTexto : lida.toLongLong() == r.codigo;
}

}  // namespace

// ---------------------------------------------------------------- tables and rows

Tabela::Tabela(const QString& n, const QString& c, const QString& id,
               const QList<std::pair<QString, QString>>& colunas)
    : nome(n), chave(c), novoId(id)
{
    // Each listed column is matched against the schema definitions by their first word, ignoring
    // case. VARCHAR(n) sets `tamanho`; INTEGER or SMALLINT, NUMERIC or FLOAT, and DATE set `tipo`.
    // Any other type, or a column absent from the schema, keeps the Campo defaults, yet every
    // listed column is still added.
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)"));
    const QStringList esquema = Schema::Colunas(nome);
    for (const auto& [coluna, legenda] : colunas) {
        Campo f{coluna, legenda};
        for (const QString& def : esquema) {
            if (def.section(u' ', 0, 0).compare(coluna, Qt::CaseInsensitive) != 0)
                continue;
            const QString tipo = def.section(u' ', 1).toUpper();
            if (const auto m = varchar.match(tipo); m.hasMatch())
                f.tamanho = m.captured(1).toInt();
            else if (tipo.startsWith(QLatin1String("INTEGER")) || tipo.startsWith(QLatin1String("SMALLINT")))
                f.tipo = Tipo::Inteiro;
            else if (tipo.startsWith(QLatin1String("NUMERIC")) || tipo.startsWith(QLatin1String("FLOAT")))
                f.tipo = Tipo::Numero;
            else if (tipo.startsWith(QLatin1String("DATE")))
                f.tipo = Tipo::Data;
        }
        campos << f;
    }
}

// The pointer refers into `campos` and becomes invalid if the list changes; unknown columns give
// null, which the helpers above accept.
const Campo* Tabela::Acha(const QString& coluna) const
{
    for (const Campo& f : campos)
        if (f.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Only columns already in `campos` are marked, ignoring case; names not found are ignored, as in
// Obrigatorio and VazioComo.
void Tabela::Dinheiro(const QStringList& colunas)
{
    for (Campo& f : campos)
        if (colunas.contains(f.coluna, Qt::CaseInsensitive))
            f.dinheiro = true;
}

void Tabela::Obrigatorio(const QStringList& colunas)
{
    for (Campo& f : campos)
        if (colunas.contains(f.coluna, Qt::CaseInsensitive))
            f.obrigatorio = true;
}

void Tabela::VazioComo(const QStringList& colunas, const QString& texto)
{
    for (Campo& f : campos)
        if (colunas.contains(f.coluna, Qt::CaseInsensitive))
            f.vazio = texto;
}

std::optional<qint64> CodigoDe(const QString& texto)
{
    const auto n = PtBr::ParseNumber(texto);
    // Only whole, finite numbers within the 32-bit signed range pass. "12,5" fails because
    // floor(12.5) is 12, and "3000000000" fails as too large.
    if (!n || !std::isfinite(*n) || std::floor(*n) != *n || *n < -2147483648.0 || *n > 2147483647.0)
        return std::nullopt;
    return qint64(*n);
}

QString Formata(qint64 codigo, int digitos)
{
    // The sign goes in front of the padding: Formata(-7, 3) gives "-007" and Formata(7, 3) gives
    // "007". Wider numbers are not cut.
    const QString s = QString::number(std::llabs(codigo)).rightJustified(digitos, u'0');
    return codigo < 0 ? u'-' + s : s;
}

qint64 ProximoCodigo(const Tabela& t)
{
    // On an empty table max() still yields a row with a null value, read as 0, so the first code
    // is 1.
    QSqlQuery q = Abre(QStringLiteral("select max(%1) from %2").arg(t.chave, t.nome));
    return (q.next() ? q.value(0).toLongLong() : 0) + 1;
}

std::optional<Registro> LeCodigo(const Tabela& t, qint64 codigo)
{
    return LeUm(t, QStringLiteral("where %1 = ? order by ID").arg(t.chave), {codigo});
}

std::optional<Registro> LeCodigo(const Tabela& t, const QString& codigo)
{
    return LeUm(t, QStringLiteral("where %1 = ? order by ID").arg(t.chave), {codigo});
}

std::optional<Registro> LePrimeiro(const Tabela& t)
{
    // The lowest code first; rows whose key is null are skipped.
    return LeUm(t, QStringLiteral("where %1 is not null order by %1, ID").arg(t.chave), {});
}

std::optional<Registro> LeId(const Tabela& t, qint64 id)
{
    return LeUm(t, QStringLiteral("where ID = ?"), {id});
}

// The loop follows the sorted key order of the QMap, so `convertidos` lines up with
// `valores.keys()`, which Salva relies on. The first failure returns its message and leaves
// `convertidos` untouched.
QString Confere(const Tabela& t, const QMap<QString, QString>& valores, QVariantList* convertidos)
{
    QVariantList out;
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        const Campo* f = t.Acha(it.key());
        const QString& texto = it.value();
        const QString nome = f ? f->legenda : it.key();
        const Tipo tipo = f ? f->tipo : Tipo::Texto;
        // Checked after control codes are removed, so a field holding only control codes counts as
        // empty.
        if (f && f->obrigatorio && UmaLinha(f, texto).trimmed().isEmpty())
            return QStringLiteral("  O campo %1 precisa ser preenchido  ").arg(Aspas(nome));
        if (tipo == Tipo::Texto) {
            const QString linha = UmaLinha(f, texto);
            if (f && f->tamanho > 0 && linha.size() > f->tamanho)
                return ValoresDigitados::TextoLongo(nome, f->tamanho);
            out << linha;
            continue;
        }
        // A blank non-text field becomes a typed null: a null date, a null int, or a null string
        // for Numero.
        if (texto.trimmed().isEmpty()) {
            out << QVariant(tipo == Tipo::Data ? QMetaType::fromType<QDate>()
                            : tipo == Tipo::Inteiro ? QMetaType::fromType<int>()
                                                    : QMetaType::fromType<QString>());
            continue;
        }
        if (tipo == Tipo::Inteiro) {
            const auto n = CodigoDe(texto);
            if (!n)
                return QStringLiteral("  O campo %1 precisa ser um número inteiro  ").arg(Aspas(nome));
            // CodigoDe has already checked the 32-bit range, so the cast cannot overflow.
            out << int(*n);
        } else if (tipo == Tipo::Numero) {
            const auto d = Decimal::Parse(texto);
            if (!d)
                return QStringLiteral("  O campo %1 precisa ser um número  ").arg(Aspas(nome));
            out << SqlDecimal(*d);
        } else {
            const auto d = PtBr::ParseDate(texto);
            if (!d)
                return QStringLiteral("  O campo %1 precisa ser uma data (dd/mm/aaaa)  ").arg(Aspas(nome));
            out << *d;
        }
    }
    if (convertidos)
        *convertidos = out;
    return QString();
}

QString Salva(const Tabela& t, Registro& r)
{
    // The record keeps what is stored, so its next save compares like with like.
    for (auto it = r.valores.begin(); it != r.valores.end(); ++it)
        if (const Campo* f = t.Acha(it.key()); f && f->tipo == Tipo::Texto)
            *it = UmaLinha(f, *it);
    QVariantList valores;
    if (QString recusa = Confere(t, r.valores, &valores); !recusa.isEmpty())
        return recusa;
    // `keys()` has the same order as the values Confere produced, so column i pairs with value i.
    const QStringList colunas = r.valores.keys();
    // Two terminals saving new records at once meet on GeraID: the later one tries
    // again in a fresh transaction, which sees the other's commit, and so either
    // writes or gives the plain refusal (the same code, the row changed or gone).
    return SemConflito([&] { return RepeteEmConflito([&]() -> QString {
        Transacao tr;
        bool codigoNovo = !r.id;
        if (r.id) {
            QVariant chaveLida;
            const AlteradoEmOutroTerminal::Linha linha{
                t.nome, Colunas(t),
                [&](const QSqlQuery& q) {
                    chaveLida = q.value(1);
                    return RegistroDe(t, q).valores;
                },
                [&](const QString& coluna) {
                    const Campo* f = t.Acha(coluna);
                    return f ? f->legenda : coluna;
                },
                [&](const QString& coluna, const QString& lido, const QString& agora) {
                    return MesmoSentido(t.Acha(coluna), lido, agora);
                }};
            const auto recusa = AlteradoEmOutroTerminal::Confere(*Logon, linha, *r.id, r.lidos);
            // No row read: another terminal deleted it.
            if (!recusa)
                return kExcluidoOutroTerminal;
            if (!recusa->isEmpty())
                return *recusa;
            // For a stored row the uniqueness check runs only when the key differs from the one
            // stored now.
            codigoNovo = !MesmaChave(t, chaveLida, r);
        }
        if (codigoNovo) {
            // Touching the one-row GeraID makes two terminals giving out codes wait
            // for each other, so the check below sees the other's committed row.
            Logon->Executa(QStringLiteral("update GeraID set ID = ID"));
            // `-1` stands for no row to leave out when the record is new.
            QSqlQuery q = Abre(QStringLiteral("select first 1 ID from %1 where %2 = ? and ID <> ?").arg(t.nome, t.chave),
                               {Chave(t, r), r.id.value_or(-1)});
            if (q.next())
                return QStringLiteral("  Codigo %1 ja cadastrado em outro registro  ").arg(Chave(t, r).toString());
        }
        if (r.id) {
            QStringList sets{t.chave + QStringLiteral(" = ?")};
            for (const QString& c : colunas)
                sets << c + QStringLiteral(" = ?");
            QVariantList v{Chave(t, r)};
            v << valores << *r.id;
            // Anything other than exactly one updated row is taken as the row having been deleted
            // meanwhile.
            if (Logon->Executa(QStringLiteral("update %1 set %2 where ID = ?").arg(t.nome, sets.join(QStringLiteral(", "))), v) != 1)
                return kExcluidoOutroTerminal;
        } else {
            // One marker for the key plus one for each column.
            QStringList marcas(colunas.size() + 1, QStringLiteral("?"));
            QVariantList v{Chave(t, r)};
            v << valores;
            // `novoId` is placed in the values list as SQL text, and produces the new row's ID.
            QSqlQuery q = Abre(QStringLiteral("insert into %1 (ID, %2%3) values (%4, %5) returning ID")
                                   .arg(t.nome, t.chave,
                                        colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", ")),
                                        t.novoId, marcas.join(QStringLiteral(", "))),
                               v);
            if (!q.next())
                throw SqlError(QStringLiteral("insert without ID"), t.nome);
            const qint64 id = q.value(0).toLongLong();
            // The query is dropped before Commit, and `r.id` is set only after the commit has
            // succeeded, so a failed commit leaves the record still new.
            q = QSqlQuery();
            tr.Commit();
            r.id = id;
            return QString();
        }
        tr.Commit();
        return QString();
    }); });
}

bool Exclui(const Tabela& t, qint64 id)
{
    // True when at least one row was deleted; a SqlError reaches the caller.
    return Logon->Executa(QStringLiteral("delete from %1 where ID = ?").arg(t.nome), {id}) > 0;
}

// Only an update conflict becomes the refusal text; any other SqlError is rethrown.
QString SemConflito(const std::function<QString()>& escrita, const QString& recusa)
{
    try {
        return escrita();
    } catch (const SqlError& e) {
        if (e.IsConflict())
            return recusa;
        throw;
    }
}

bool TentaExclui(const std::function<QString()>& exclusao)
{
    // The deletion waited for the other terminal's save and met its commit: the row
    // it was asked to delete is no longer the one on show.
    return Tenta([&] { return SemConflito(exclusao, AlteradoEmOutroTerminal::RecusaExclusao()); });
}

// True only when the step returns an empty text. A refusal is shown as a notice and a SqlError as
// an error; other exceptions pass through.
bool Tenta(const std::function<QString()>& passo)
{
    try {
        const QString recusa = passo();
        if (recusa.isEmpty())
            return true;
        Dialogs::Notice(recusa);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    return false;
}

bool Grava(const Tabela& t, Registro& r)
{
    return Tenta([&] { return Salva(t, r); });
}

// Works on the row with the lowest ID holding the code, or inserts a new one when there is none.
bool GravaPorCodigo(const Tabela& t, qint64 codigo, const QMap<QString, QString>& valores, const QVariantMap& mostrada)
{
    Registro r;
    r.codigo = codigo;
    r.valores = valores;
    try {
        QSqlQuery q = Abre(QStringLiteral("select first 1 ID from %1 where %2 = ? order by ID").arg(t.nome, t.chave), {codigo});
        if (q.next())
            r.id = q.value(0).toLongLong();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    // The row on show is the one written: what it held when shown is what the save expects stored.
    const QVariant idMostrado = mostrada.value(QStringLiteral("ID"));
    // `lidos` is filled only when the row on show is the one found. Otherwise it stays empty and
    // the re-read compares no columns. `mostrada` is keyed by upper-case column names.
    if (r.id && !idMostrado.isNull() && idMostrado.toLongLong() == *r.id)
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (const Campo* f = t.Acha(it.key()); f && mostrada.contains(f->coluna.toUpper()))
                r.lidos[it.key()] = TextoDe(mostrada.value(f->coluna.toUpper()), f->tipo);
    return Grava(t, r);
}

bool PerguntaExclui()
{
    return Dialogs::Ask(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), false);
}

// True when there is nothing to delete or the user declines; false only when the deletion failed.
bool ExcluiDoCodigo(Grade* grade, const Tabela& t, const QString& codigo)
{
    const QVariant id = grade->IdDoCodigo(t.chave, codigo);
    if (id.isNull() || !PerguntaExclui())
        return true;
    return TentaExclui([&] {
        Exclui(t, id.toLongLong());
        return QString();
    });
}

// ---------------------------------------------------------------- Ficha

Ficha::Ficha(Tabela tabela) : tabela_(std::move(tabela)) {}

void Ficha::Liga(const QString& coluna, QWidget* campo) { campos_.append({coluna, campo}); }

QString Ficha::Valor(const QString& coluna) const
{
    return atual_ ? atual_->valores.value(coluna) : QString();
}

// A record with no ID always counts as changed. Only line edits are read from the screen; columns
// shown in labels keep their kept values.
bool Ficha::Alterada() const
{
    if (!atual_)
        return false;
    if (!atual_->id)
        return true;
    QMap<QString, QString> valores = atual_->valores;
    for (const auto& [c, w] : campos_)
        if (auto* e = qobject_cast<QLineEdit*>(w))
            valores[c] = e->text();
    // A column missing from `lidos` is compared with empty text.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!MesmoValor(tabela_.Acha(it.key()), atual_->lidos.value(it.key()), it.value()))
            return true;
    return false;
}

void Ficha::Define(const QString& coluna, const QString& texto)
{
    if (!atual_)
        return;
    atual_->valores[coluna] = texto;
    const QString tela = NaTela(tabela_.Acha(coluna), texto);
    for (const auto& [c, w] : campos_) {
        if (c != coluna)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(tela);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(tela);
    }
}

void Ficha::Mostra()
{
    for (const auto& [c, w] : campos_) {
        const QString texto = NaTela(tabela_.Acha(c), Valor(c));
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(texto);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(texto);
    }
}

// A SqlError while reading leaves no record; the fields are redrawn in every case, and the result
// tells whether a row was found.
bool Ficha::Carrega(const std::function<std::optional<Registro>()>& le)
{
    try {
        atual_ = le();
    } catch (const SqlError&) {
        atual_.reset();
    }
    Mostra();
    return atual_.has_value();
}

bool Ficha::CarregaCodigo(qint64 codigo)
{
    return Carrega([&] { return LeCodigo(tabela_, codigo); });
}

bool Ficha::CarregaId(qint64 id)
{
    return Carrega([&] { return LeId(tabela_, id); });
}

bool Ficha::CarregaCodigo(const QString& codigo)
{
    return Carrega([&] { return LeCodigo(tabela_, codigo); });
}

bool Ficha::CarregaPrimeiro()
{
    return Carrega([&] { return LePrimeiro(tabela_); });
}

void Ficha::Novo(qint64 codigo)
{
    Registro r;
    r.codigo = codigo;
    for (const Campo& f : tabela_.campos)
        r.valores[f.coluna] = QString();
    atual_ = r;
    Mostra();
}

// The numeric code is 0; the record is identified by its text code.
void Ficha::Novo(const QString& codigo)
{
    Novo(0);
    atual_->codigoTexto = codigo;
}

void Ficha::Limpa()
{
    atual_.reset();
    Mostra();
}

// When Nova() holds, the record is dropped. Either way Mostra rewrites the fields from the kept
// values, so typed text is discarded.
void Ficha::Cancela()
{
    if (Nova())
        atual_.reset();
    Mostra();
}

bool Ficha::Grava()
{
    // No record: nothing to save.
    if (!atual_)
        return false;
    // A typed number that does not read is refused naming its field before anything is written.
    for (const auto& [c, w] : campos_)
        if (auto* e = qobject_cast<QLineEdit*>(w); e && CampoMarcado(e) && !LeCampo(e))
            return false;
    Registro r = *atual_;
    for (const auto& [c, w] : campos_) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e)
            continue;
        // A quantity is written as its field reads it: "1.500" there is 1,5.
        QString tela = e->text();
        const Campo* f = tabela_.Acha(c);
        if (const auto faixa = FaixaCampo(e); faixa && faixa->milesimos && f && f->tipo == Tipo::Numero)
            if (const std::optional<Decimal> v = ValorCampo(e, Decimal()); v && !tela.trimmed().isEmpty())
                tela = v->FormatTrim();
        // A number left as shown keeps the value stored ("8,56" on screen for 8,555).
        const auto lido = r.lidos.constFind(c);
        r.valores[c] = lido != r.lidos.constEnd() && MesmoValor(f, *lido, tela) ? *lido : tela;
    }
    if (!Cadastro::Grava(tabela_, r))
        return false;
    // Shown again as stored (numbers and dates in their own form), ready for the next save.
    std::optional<Registro> gravado;
    try {
        // A read failure is ignored; the saved Registro is then shown instead, with `lidos` set to
        // what was just written.
        gravado = LeId(tabela_, *r.id);
    } catch (const SqlError&) {
    }
    if (!gravado)
        r.lidos = r.valores;
    atual_ = gravado ? *gravado : r;
    Mostra();
    return true;
}

bool Ficha::GravaSobre(const Registro& gravado)
{
    // The given record replaces the current one, and the fields' texts are then saved over it.
    atual_ = gravado;
    return Grava();
}

void Ficha::Exclui()
{
    // A saved record whose deletion failed stays on screen. No record, a new record or a
    // successful deletion clears the form.
    if (atual_ && atual_->id && !TentaExclui([&] {
            Cadastro::Exclui(tabela_, *atual_->id);
            return QString();
        }))
        return;
    Limpa();
}

}  // namespace Cadastro

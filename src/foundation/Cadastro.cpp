#include "foundation/Cadastro.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Schema.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Cadastro {

namespace {

// A private statement: the shared scratch queries may be in use by the caller.
QSqlQuery Abre(const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(Logon->Db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        throw SqlError(q.lastError().text(), sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    ++Logon->statements;
    if (!q.exec())
        throw SqlError(q.lastError().text(), sql);
    return q;
}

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
    return f && f->tamanho > 0 ? ValoresDigitados::SemControles(texto) : texto;
}

// A column's text on screen: a money column with two decimals and a comma, others as stored.
QString NaTela(const Campo* f, const QString& texto)
{
    if (!f || !f->dinheiro)
        return texto;
    const auto d = Decimal::Parse(texto);
    return d ? d->Format(2) : texto;
}

// The screen still shows the value as read: numbers compare as values, so "8,50"
// on screen for a stored 8,5 (or a typed "8.5") is no change.
bool MesmoValor(const Campo* f, const QString& lido, const QString& tela)
{
    if (lido == tela)
        return true;
    if (!f || f->tipo != Tipo::Numero)
        return false;
    const auto a = Decimal::Parse(NaTela(f, lido));
    const auto b = Decimal::Parse(tela);
    return a && b && *a == *b;
}

QString Colunas(const Tabela& t)
{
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
    r.lidos = r.valores;
    return r;
}

std::optional<Registro> LeUm(const Tabela& t, const QString& resto, const QVariantList& valores)
{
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

const Campo* Tabela::Acha(const QString& coluna) const
{
    for (const Campo& f : campos)
        if (f.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

void Tabela::Dinheiro(const QStringList& colunas)
{
    for (Campo& f : campos)
        if (colunas.contains(f.coluna, Qt::CaseInsensitive))
            f.dinheiro = true;
}

std::optional<qint64> CodigoDe(const QString& texto)
{
    const auto n = PtBr::ParseNumber(texto);
    if (!n || !std::isfinite(*n) || std::floor(*n) != *n || *n < -2147483648.0 || *n > 2147483647.0)
        return std::nullopt;
    return qint64(*n);
}

QString Formata(qint64 codigo, int digitos)
{
    const QString s = QString::number(std::llabs(codigo)).rightJustified(digitos, u'0');
    return codigo < 0 ? u'-' + s : s;
}

qint64 ProximoCodigo(const Tabela& t)
{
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
    return LeUm(t, QStringLiteral("where %1 is not null order by %1, ID").arg(t.chave), {});
}

std::optional<Registro> LeId(const Tabela& t, qint64 id)
{
    return LeUm(t, QStringLiteral("where ID = ?"), {id});
}

QString Confere(const Tabela& t, const QMap<QString, QString>& valores, QVariantList* convertidos)
{
    QVariantList out;
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        const Campo* f = t.Acha(it.key());
        const QString& texto = it.value();
        const QString nome = f ? f->legenda : it.key();
        const Tipo tipo = f ? f->tipo : Tipo::Texto;
        if (tipo == Tipo::Texto) {
            const QString linha = UmaLinha(f, texto);
            if (f && f->tamanho > 0 && linha.size() > f->tamanho)
                return ValoresDigitados::TextoLongo(nome, f->tamanho);
            out << linha;
            continue;
        }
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
    const QStringList colunas = r.valores.keys();
    return SemConflito([&]() -> QString {
        Transacao tr;
        bool codigoNovo = !r.id;
        if (r.id) {
            QSqlQuery q = Abre(QStringLiteral("select %1 from %2 where ID = ?")
                                   .arg(QStringList(QStringList{t.chave} + colunas).join(QStringLiteral(", ")), t.nome),
                               {*r.id});
            if (!q.next())
                return kExcluidoOutroTerminal;
            codigoNovo = !MesmaChave(t, q.value(0), r);
            for (int i = 0; i < colunas.size(); ++i) {
                const Campo* f = t.Acha(colunas[i]);
                const auto lido = r.lidos.constFind(colunas[i]);
                if (lido != r.lidos.constEnd() && TextoDe(q.value(i + 1), f ? f->tipo : Tipo::Texto) != *lido)
                    return QStringLiteral("  Registro alterado por outro terminal, nada foi gravado  ");
            }
        }
        if (codigoNovo) {
            // Touching the one-row GeraID makes two terminals giving out codes wait
            // for each other, so the check below sees the other's committed row.
            Logon->Executa(QStringLiteral("update GeraID set ID = ID"));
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
            if (Logon->Executa(QStringLiteral("update %1 set %2 where ID = ?").arg(t.nome, sets.join(QStringLiteral(", "))), v) != 1)
                return kExcluidoOutroTerminal;
        } else {
            QStringList marcas(colunas.size() + 1, QStringLiteral("?"));
            QVariantList v{Chave(t, r)};
            v << valores;
            QSqlQuery q = Abre(QStringLiteral("insert into %1 (ID, %2%3) values (%4, %5) returning ID")
                                   .arg(t.nome, t.chave,
                                        colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", ")),
                                        t.novoId, marcas.join(QStringLiteral(", "))),
                               v);
            if (!q.next())
                throw SqlError(QStringLiteral("insert without ID"), t.nome);
            const qint64 id = q.value(0).toLongLong();
            q = QSqlQuery();
            tr.Commit();
            r.id = id;
            return QString();
        }
        tr.Commit();
        return QString();
    });
}

bool Exclui(const Tabela& t, qint64 id)
{
    return Logon->Executa(QStringLiteral("delete from %1 where ID = ?").arg(t.nome), {id}) > 0;
}

QString SemConflito(const std::function<QString()>& escrita)
{
    try {
        return escrita();
    } catch (const SqlError& e) {
        if (e.IsConflict())
            return kGravadoAoMesmoTempo;
        throw;
    }
}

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

bool GravaPorCodigo(const Tabela& t, qint64 codigo, const QMap<QString, QString>& valores)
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
    return Grava(t, r);
}

bool PerguntaExclui()
{
    return Dialogs::Ask(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), false);
}

bool ExcluiDoCodigo(Grade* grade, const Tabela& t, const QString& codigo)
{
    const QVariant id = grade->IdDoCodigo(t.chave, codigo);
    if (id.isNull() || !PerguntaExclui())
        return true;
    try {
        Exclui(t, id.toLongLong());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Ficha

Ficha::Ficha(Tabela tabela) : tabela_(std::move(tabela)) {}

void Ficha::Liga(const QString& coluna, QWidget* campo) { campos_.append({coluna, campo}); }

QString Ficha::Valor(const QString& coluna) const
{
    return atual_ ? atual_->valores.value(coluna) : QString();
}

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

void Ficha::Cancela()
{
    if (Nova())
        atual_.reset();
    Mostra();
}

bool Ficha::Grava()
{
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
        // A number left as shown keeps the value stored ("8,56" on screen for 8,555).
        const auto lido = r.lidos.constFind(c);
        r.valores[c] = lido != r.lidos.constEnd() && MesmoValor(tabela_.Acha(c), *lido, e->text()) ? *lido : e->text();
    }
    if (!Cadastro::Grava(tabela_, r))
        return false;
    // Shown again as stored (numbers and dates in their own form), ready for the next save.
    std::optional<Registro> gravado;
    try {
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
    atual_ = gravado;
    return Grava();
}

void Ficha::Exclui()
{
    if (atual_ && atual_->id) {
        try {
            Cadastro::Exclui(tabela_, *atual_->id);
        } catch (const SqlError& e) {
            Dialogs::Error(e.Text());
            return;
        }
    }
    Limpa();
}

// ---------------------------------------------------------------- widgets

namespace {

class MudaCaixa : public QObject {
public:
    MudaCaixa(QLineEdit* e, bool maiusculas) : QObject(e), maiusculas_(maiusculas) { e->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString texto = maiusculas_ ? k->text().toUpper() : k->text().toLower();
        if (texto == k->text())
            return false;
        QKeyEvent outra(QEvent::KeyPress, k->key(), k->modifiers(), texto, k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(o, &outra);
        return true;
    }

private:
    bool maiusculas_;
};

class Filtro : public QObject {
public:
    Filtro(QWidget* w, std::function<bool(QEvent*)> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

}  // namespace

// Typed letters come in the field's case; what the field is loaded with shows as
// stored, so a record opened untouched is not rewritten in another case.
void Maiusculas(QLineEdit* e) { new MudaCaixa(e, true); }
void Minusculas(QLineEdit* e) { new MudaCaixa(e, false); }

void EnterFaz(QWidget* de, std::function<void()> acao)
{
    new Filtro(de, [acao = std::move(acao)](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return false;
        acao();
        return true;
    });
}

void EnterVai(QWidget* de, QWidget* para)
{
    EnterFaz(de, [para] { para->setFocus(Qt::TabFocusReason); });
}

void EnterCadeia(const QList<QWidget*>& cadeia)
{
    for (int i = 0; i + 1 < cadeia.size(); ++i)
        EnterVai(cadeia[i], cadeia[i + 1]);
}

void PontoVirgula(QLineEdit* e)
{
    // The "." stays as typed: the money reader takes "8.50" and "1.234,56" alike,
    // and turning it into "," made a typed thousands point ("1,234,56") unreadable.
    e->setInputMethodHints(e->inputMethodHints() | Qt::ImhFormattedNumbersOnly);
}

namespace {

const char* const kLegendaCampo = "kestromLegendaCampo";

// The range each marked edit was given, kept beside it.
class RegraNumero : public QObject {
public:
    RegraNumero(QLineEdit* e, ValoresDigitados::Faixa faixa) : QObject(e), e_(e), faixa_(faixa)
    {
        setObjectName(QStringLiteral("kestromRegraNumero"));
        e->installEventFilter(this);
    }
    const ValoresDigitados::Faixa& faixa() const { return faixa_; }

    // Shows the refusal and puts the focus back; true when the text was refused.
    bool Recusa(Qt::FocusReason volta = Qt::OtherFocusReason)
    {
        const QString r = RecusaCampo(e_);
        if (r.isEmpty())
            return false;
        recusando_ = true;
        Dialogs::Notice(r);
        e_->setFocus(volta);
        e_->selectAll();
        recusando_ = false;
        return true;
    }

    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (recusando_)
            return false;
        if (ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter)
                return false;
            return Recusa();
        }
        if (ev->type() != QEvent::FocusOut)
            return false;
        // Only a move to another control of the window: not a message box taking the
        // activation, nor a popup, nor the window closing.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || !e_->window()->isVisible())
            return false;
        // The control the focus was moving to never took it: coming back as the
        // window's own focus keeps its exit step from running for nothing.
        Recusa(Qt::ActiveWindowFocusReason);
        return false;
    }

private:
    QLineEdit* e_;
    ValoresDigitados::Faixa faixa_;
    bool recusando_ = false;
};

RegraNumero* RegraDe(const QLineEdit* e)
{
    return e ? e->findChild<RegraNumero*>(QStringLiteral("kestromRegraNumero"), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

const ValoresDigitados::Faixa& FaixaDe(TipoNumero tipo)
{
    switch (tipo) {
    case TipoNumero::Percentual:
        return ValoresDigitados::kPercentual;
    case TipoNumero::Quantidade:
        return ValoresDigitados::kQuantidade;
    case TipoNumero::Codigo:
        return ValoresDigitados::kCodigo;
    case TipoNumero::Dinheiro:
        break;
    }
    return ValoresDigitados::kDinheiro;
}

void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo) { CampoNumero(e, legenda, tipo, FaixaDe(tipo)); }

void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo, const ValoresDigitados::Faixa& faixa)
{
    e->setProperty(kLegendaCampo, legenda);
    if (tipo == TipoNumero::Dinheiro || tipo == TipoNumero::Percentual)
        PontoVirgula(e);
    if (RegraNumero* antiga = RegraDe(e))
        delete antiga;
    new RegraNumero(e, faixa);
    // Its preset ("0", "0,00", a proposal) is replaced by the first key typed.
    SelecionaAoEntrar(e);
}

bool CampoMarcado(const QWidget* e) { return e && e->property(kLegendaCampo).isValid(); }

QString LegendaCampo(const QWidget* e) { return e ? e->property(kLegendaCampo).toString() : QString(); }

std::optional<ValoresDigitados::Faixa> FaixaCampo(const QWidget* e)
{
    const RegraNumero* regra = RegraDe(qobject_cast<const QLineEdit*>(e));
    return regra ? std::optional(regra->faixa()) : std::nullopt;
}

QString RecusaCampo(const QLineEdit* e)
{
    if (SimNaoMarcado(e))
        return RecusaSimNao(e);
    const RegraNumero* regra = RegraDe(e);
    if (!regra || e->text().trimmed().isEmpty())
        return {};
    Decimal v;
    return ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, regra->faixa());
}

std::optional<Decimal> ValorCampo(const QLineEdit* e, const Decimal& vazio)
{
    if (e->text().trimmed().isEmpty())
        return vazio;
    const RegraNumero* regra = RegraDe(e);
    Decimal v;
    if (!ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, regra ? regra->faixa() : ValoresDigitados::kPositivo)
             .isEmpty())
        return std::nullopt;
    return v;
}

std::optional<Decimal> LeCampo(QLineEdit* e, std::optional<Decimal> vazio)
{
    RegraNumero* regra = RegraDe(e);
    const ValoresDigitados::Faixa faixa = regra ? regra->faixa() : ValoresDigitados::kPositivo;
    if (e->text().trimmed().isEmpty() && vazio)
        return vazio;
    Decimal v;
    const QString r = ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, faixa);
    if (r.isEmpty())
        return v;
    Dialogs::Notice(r);
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    return std::nullopt;
}

namespace {

const QString kNomeRegraEntrada = QStringLiteral("kestromRegraEntrada");
const char* const kLegendaSimNao = "kestromLegendaSimNao";

// Nothing typed yet: the mask's blanks and separators only.
bool SemDigitos(const QLineEdit* e)
{
    for (const QChar c : e->text())
        if (c.isLetterOrNumber())
            return false;
    return true;
}

// The first position of a masked field still blank; -1 when every one is filled.
int PrimeiroVazio(const QLineEdit* e)
{
    const QString mascara = e->inputMask();
    const qsizetype ponto = mascara.lastIndexOf(u';');
    const QChar vazio = ponto >= 0 && ponto + 1 < mascara.size() ? mascara.at(ponto + 1) : QChar(u' ');
    // The mask's separators are never its blank: a position showing the blank is free.
    const QString tela = e->displayText();
    for (qsizetype i = 0; i < tela.size(); ++i)
        if (tela.at(i) == vazio)
            return int(i);
    return -1;
}

// The start of a masked field: its first position when nothing is typed in it yet,
// the whole text selected otherwise, so the keys typed at once fill it from the start.
void InicioDaMascara(QLineEdit* e)
{
    if (SemDigitos(e))
        e->setCursorPosition(0);
    else
        e->selectAll();
}

// A masked field whose cursor stands where no key can go (past its last position, or
// past the first blank) would drop what is typed: the cursor goes to the first blank,
// or the whole text is selected when it is full. True when it moved.
bool CursorSemLugar(QLineEdit* e)
{
    if (e->hasSelectedText())
        return false;
    const int vazio = PrimeiroVazio(e);
    if (vazio >= 0) {
        if (e->cursorPosition() <= vazio)
            return false;
        e->setCursorPosition(vazio);
        return true;
    }
    if (e->cursorPosition() < e->displayText().size())
        return false;
    e->selectAll();
    return true;
}

// The one rule for a field's start, however it is entered (Tab, Enter, a click, a
// click into the field already focused, the window's own focus, the return from a
// message box). A masked field starts at its first position, or with its whole text
// selected; any other field selects a value the window put there (a preset, a
// default, a proposal), so the first key replaces it instead of joining it ("1" +
// "02" read "102"). What the person typed stays as it is when the keyboard enters
// the field again; a click that enters the field selects it too, as these fields
// hold a code, an amount, a date or a letter, replaced whole more often than edited.
// Every event goes on to the edit and the window's own steps.
class RegraEntrada : public QObject {
public:
    // `todos`: the field was marked, and whatever text the window puts there is a
    // preset; otherwise only a value is (a code, an amount, a date, a letter S/N).
    RegraEntrada(QLineEdit* e, bool todos) : QObject(e), e_(e), todos_(todos)
    {
        setObjectName(kNomeRegraEntrada);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this](const QString& t) { digitado_ = t; });
    }

    bool eventFilter(QObject*, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
            if (r == Qt::PopupFocusReason)
                break;
            porClique_ = r == Qt::MouseFocusReason;
            pendente_ = true;
            if (!porClique_ && !Mascara() && Preset())
                e_->selectAll();
            // Once the entry has settled, again: a window may fill the field right
            // after moving the focus there (the table's waiter, today's date).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!pendente_ || !e_->hasFocus())
                        return;
                    if (Mascara()) {
                        if (!porClique_)
                            InicioDaMascara(e_);
                    } else if ((porClique_ && Valor()) || Preset()) {
                        e_->selectAll();
                    }
                },
                Qt::QueuedConnection);
            break;
        }
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason)
                pendente_ = porClique_ = false;
            break;
        case QEvent::KeyPress: {
            const QString t = static_cast<QKeyEvent*>(ev)->text();
            const bool imprime = !t.isEmpty() && t.at(0).isPrint();
            if (std::exchange(pendente_, false) && imprime && Mascara())
                InicioDaMascara(e_);
            else if (imprime && Mascara())
                CursorSemLugar(e_);
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(ev)->button() != Qt::LeftButton)
                break;
            // A selection the person dragged stays.
            if (e_->hasSelectedText() && e_->selectedText() != e_->text()) {
            } else if (Mascara()) {
                // The click that brought the focus in, and any click that left the
                // cursor where no key can go, must not lose the keys typed next.
                if (porClique_ || SemDigitos(e_))
                    InicioDaMascara(e_);
                else
                    CursorSemLugar(e_);
            } else if ((porClique_ && Valor()) || Preset()) {
                e_->selectAll();
            }
            pendente_ = porClique_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool Mascara() const { return !e_->inputMask().isEmpty(); }
    // What the field holds is replaced whole rather than edited.
    bool Valor() const
    {
        static const QRegularExpression valor(QStringLiteral(R"(^\s*[-+]?[\d.,/:\s]*\d[\d.,/:\s]*$|^[SN]$)"));
        return todos_ || valor.match(e_->text()).hasMatch();
    }
    // The text is the window's own: not what the person last typed there.
    bool Preset() const { return !e_->text().isEmpty() && e_->text() != digitado_ && Valor(); }

    QLineEdit* e_;
    const bool todos_;
    QString digitado_;
    bool pendente_ = false;  // entered, no key typed yet
    bool porClique_ = false;  // entered by the click still going on
};

class ValidadorLetra : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        // Blanks around the letter are no answer.
        qsizetype inicio = 0;
        while (inicio < input.size() && input.at(inicio).isSpace())
            ++inicio;
        input = input.trimmed().toUpper();
        pos = int(std::clamp<qsizetype>(pos - inicio, 0, input.size()));
        if (input.size() > 1) {
            // The letter just typed (before the cursor) replaces the one there.
            const qsizetype i = std::clamp<qsizetype>(pos - 1, 0, input.size() - 1);
            input = input.mid(i, 1);
            pos = 1;
        }
        return Acceptable;
    }
};

// Gives every field a person types into the rule as it first takes the focus, for
// the values it holds: the windows need not mark each preset field.
class EntradaGeral : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() != QEvent::FocusIn)
            return false;
        auto* e = qobject_cast<QLineEdit*>(o);
        // Not the edit inside a list box or a spin box, nor a password.
        if (!e || EntradaMarcada(e) || e->echoMode() != QLineEdit::Normal || !e->parentWidget()
            || e->parentWidget()->inherits("QComboBox") || e->parentWidget()->inherits("QAbstractSpinBox"))
            return false;
        // Installed now, it sees this very focus event after the application's filters.
        new RegraEntrada(e, false);
        return false;
    }
};

}  // namespace

void SelecionaAoEntrar(QLineEdit* e)
{
    if (!EntradaMarcada(e))
        new RegraEntrada(e, true);
}

void InstalaEntradaGeral()
{
    static QPointer<EntradaGeral> filtro;
    if (!filtro && qApp) {
        filtro = new EntradaGeral(qApp);
        qApp->installEventFilter(filtro);
    }
}

void CampoMascara(QLineEdit* e, const QString& mascara)
{
    e->setInputMask(mascara);
    SelecionaAoEntrar(e);
}

bool MascaraMarcada(const QWidget* e)
{
    // Found by name: the rule has no meta-object of its own, so any QObject child
    // (the edit's line control) would pass for it.
    const auto* l = qobject_cast<const QLineEdit*>(e);
    return l && !l->inputMask().isEmpty() && EntradaMarcada(l);
}

bool EntradaMarcada(const QWidget* e)
{
    return e && e->findChild<QObject*>(kNomeRegraEntrada, Qt::FindDirectChildrenOnly);
}

void UmaLetra(QLineEdit* e)
{
    e->setMaxLength(32767);
    e->setValidator(new ValidadorLetra(e));
    SelecionaAoEntrar(e);
}

void CampoSimNao(QLineEdit* e, const QString& legenda)
{
    UmaLetra(e);
    e->setProperty(kLegendaSimNao, legenda);
    // The number rule's refusal on leaving and on Enter, asking RecusaSimNao.
    if (!RegraDe(e))
        new RegraNumero(e, ValoresDigitados::kPositivo);
}

bool SimNaoMarcado(const QWidget* e) { return e && e->property(kLegendaSimNao).isValid(); }

QString RecusaSimNao(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t == QLatin1String("S") || t == QLatin1String("N"))
        return {};
    return QStringLiteral("  O campo \"%1\" aceita somente S ou N  ").arg(e->property(kLegendaSimNao).toString());
}

std::optional<QString> LeSimNao(QLineEdit* e)
{
    if (const QString r = RecusaSimNao(e); !r.isEmpty()) {
        if (RegraNumero* regra = RegraDe(e))
            regra->Recusa();
        else
            Dialogs::Notice(r);
        return std::nullopt;
    }
    return e->text().trimmed();
}

void Ciclo(QWidget* janela, std::function<void()> aoMostrar, std::function<void()> aoFechar)
{
    auto mostrada = std::make_shared<bool>(false);
    new Filtro(janela, [=](QEvent* e) {
        if (e->spontaneous())
            return false;
        if (e->type() == QEvent::Show && !*mostrada) {
            *mostrada = true;
            aoMostrar();
        } else if (e->type() == QEvent::Hide) {
            aoFechar();
        }
        return false;
    });
}

void AoSair(QWidget* w, std::function<void()> passo)
{
    auto rodando = std::make_shared<bool>(false);
    new Filtro(w, [w, passo = std::move(passo), rodando](QEvent* e) {
        if (e->type() != QEvent::FocusOut || *rodando)
            return false;
        // Only a move to another control of the window: not the window losing
        // activation to a message box, nor a popup, nor the window closing.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || !w->window()->isVisible())
            return false;
        *rodando = true;
        SaidaDoCampo(w, QApplication::focusWidget(), r == Qt::MouseFocusReason, passo);
        *rodando = false;
        return false;
    });
}

void SaidaDoCampo(QWidget* campo, QWidget* destino, bool clique, const std::function<void()>& passo)
{
    const QPointer<QWidget> alvo(destino);
    const QPointer<QWidget> origem(campo);
    {
        const QPointer<QWidget> janela(campo ? campo->window() : nullptr);
        std::unique_ptr<Filtro> semFechar;
        if (janela)
            semFechar = std::make_unique<Filtro>(janela, [](QEvent* e) {
                if (e->type() != QEvent::Close)
                    return false;
                e->ignore();
                return true;
            });
        passo();
        if (!janela)
            semFechar.release();  // gone with its window
    }
    if (!clique || !alvo || alvo == campo || !alvo->isVisible() || !alvo->isEnabled() || !alvo->window()->isVisible())
        return;
    QWidget* agora = QApplication::focusWidget();
    if (agora != alvo && (!origem || agora != origem) && agora && agora->window() == alvo->window())
        alvo->setFocus(Qt::MouseFocusReason);
}

QLabel* Titulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QHBoxLayout* Botoes(const QList<QWidget*>& botoes)
{
    auto* lay = new QHBoxLayout;
    for (QWidget* b : botoes)
        lay->addWidget(b);
    return lay;
}

void LegendasComando(QToolButton* novo, QToolButton* exclui, QToolButton* retorna)
{
    novo->setText(QStringLiteral("Novo"));
    exclui->setText(QStringLiteral("Excluir"));
    retorna->setText(QStringLiteral("Retornar"));
}

QGroupBox* PainelImagem(QWidget* parent, QLabel** imagem, QPushButton** altera)
{
    auto* painel = new QGroupBox(QStringLiteral("Icone do Produto"), parent);
    auto* pl = new QVBoxLayout(painel);
    *imagem = new QLabel(painel);
    (*imagem)->setMinimumSize(64, 52);
    (*imagem)->setAlignment(Qt::AlignCenter);
    *altera = new QPushButton(QStringLiteral("&Alterar Imagem"), painel);
    pl->addWidget(*imagem);
    pl->addWidget(*altera);
    return painel;
}

QToolButton* BotaoRapido(const QString& texto, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(texto);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    return b;
}

namespace {
BuscaComNovo* g_ofertaNovo = nullptr;
}

BuscaComNovo::BuscaComNovo() { g_ofertaNovo = this; }

BuscaComNovo::~BuscaComNovo()
{
    if (g_ofertaNovo == this)
        g_ofertaNovo = nullptr;
}

QPushButton* BotaoNovoDaBusca(QDialog* busca, QBoxLayout* lay)
{
    BuscaComNovo* oferta = std::exchange(g_ofertaNovo, nullptr);
    if (!oferta)
        return nullptr;
    auto* b = new QPushButton(QStringLiteral("&Novo"), busca);
    b->setAutoDefault(false);
    b->setToolTip(QStringLiteral("Cadastrar um registro novo"));
    // The offer lives in the opener's scope, which outlasts the modal search.
    QObject::connect(b, &QPushButton::clicked, busca, [oferta, busca] {
        oferta->pedido_ = true;
        busca->accept();
    });
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(b);
    lay->addLayout(baixo);
    return b;
}

QWidget* Navegador(QWidget* parent, std::function<void(int botao)> clique)
{
    auto* nav = new QWidget(parent);
    auto* lay = new QHBoxLayout(nav);
    lay->setContentsMargins(0, 0, 0, 0);
    const char* const setas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = BotaoRapido(QLatin1String(setas[i]), nav);
        b->setMinimumWidth(32);
        lay->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, nav, [clique, i] { clique(i); });
    }
    lay->addStretch(1);
    return nav;
}

RadioGroup::RadioGroup(const QString& titulo, const QStringList& itens, int colunas, QWidget* parent)
    : QGroupBox(titulo, parent)
{
    auto* lay = new QGridLayout(this);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        lay->addWidget(b, i / qMax(1, colunas), i % qMax(1, colunas));
        botoes << b;
    }
}

int RadioGroup::ItemIndex() const
{
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes[i]->isChecked())
            return i;
    return -1;
}

void RadioGroup::SetItemIndex(int i)
{
    if (i >= 0 && i < botoes.size())
        botoes[i]->setChecked(true);
}

Grade::Grade(const QStringList& colunas, QWidget* parent) : QTableWidget(parent), colunas_(colunas)
{
    setColumnCount(colunas.size());
    setHorizontalHeaderLabels(colunas);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::cellClicked, this, &Grade::Mudou);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
        emit Mudou();
        emit Escolheu();
    });
}

void Grade::Carrega(QSqlQuery& q)
{
    const int antes = currentRow();
    linhas_.clear();
    // Taken once: the driver asks the catalog for every scaled column on each call.
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap linha;
        for (int i = 0; i < rec.count(); ++i)
            linha[rec.fieldName(i).toUpper()] = q.value(i);
        linhas_ << linha;
    }
    setRowCount(linhas_.size());
    QStringList chaves;
    QList<bool> dinheiros;
    for (const QString& coluna : colunas_) {
        chaves << coluna.toUpper();
        dinheiros << dinheiro_.contains(chaves.last());
    }
    for (int r = 0; r < linhas_.size(); ++r) {
        for (int c = 0; c < colunas_.size(); ++c) {
            const QVariant v = linhas_[r].value(chaves[c]);
            const bool dinheiro = dinheiros[c];
            const QString texto = v.isNull() ? QString()
                                  : dinheiro ? Decimal::FromVariant(v).Format(2)
                                  : v.metaType() == QMetaType::fromType<QDate>() ? PtBr::FormatDate(v.toDate())
                                                                                  : v.toString();
            auto* item = new QTableWidgetItem(texto);
            if (dinheiro)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
    if (!linhas_.isEmpty())
        setCurrentCell(qBound(0, antes, int(linhas_.size()) - 1), 0);
}

void Grade::Abre(const QString& consulta, const QString& sql, const QVariantList& valores)
{
    try {
        Carrega(Logon->ExecutaSql(consulta, sql, valores, QStringLiteral("open")));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

QVariantMap Grade::Atual() const
{
    const int r = currentRow();
    return r >= 0 && r < linhas_.size() ? linhas_[r] : QVariantMap();
}

bool Grade::Posiciona(const QString& coluna, const QVariant& valor)
{
    for (int r = 0; r < linhas_.size(); ++r) {
        const QVariant v = linhas_[r].value(coluna.toUpper());
        if (!v.isNull() && v.toString() == valor.toString()) {
            setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

QVariant Grade::IdDoCodigo(const QString& chave, const QString& codigo)
{
    const auto c = CodigoDe(codigo);
    if (!c)
        return QVariant();
    const QVariant atual = Valor(chave);
    if ((atual.isNull() || atual.toLongLong() != *c) && !Posiciona(chave, QString::number(*c)))
        return QVariant();
    return Valor(QStringLiteral("ID"));
}

void Grade::Primeira()
{
    if (!linhas_.isEmpty())
        setCurrentCell(0, 0);
}

void Grade::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit Escolheu();
        return;
    }
    QTableWidget::keyPressEvent(e);
    emit Mudou();
}

void Grade::keyReleaseEvent(QKeyEvent* e)
{
    QTableWidget::keyReleaseEvent(e);
    emit Mudou();
}

// ---------------------------------------------------------------- pictures

namespace {
QString PastaImagens() { return Paths::Map(QStringLiteral("c:\\kestrom\\bares\\imagens")); }

// The code as its picture is named: a whole number with six digits, any other text trimmed.
QString NomeCodigo(const QString& texto)
{
    const auto c = CodigoDe(texto);
    return c ? Formata(*c, 6) : texto.trimmed();
}
}  // namespace

QString ArquivoImagem(const QString& prefixo, const QString& codigo)
{
    const QString nome = prefixo + codigo.trimmed() + QStringLiteral(".jpg");
    if (codigo.trimmed().isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(u':'))
        return QString();
    const QString arquivo = Paths::Map(QStringLiteral("c:\\kestrom\\bares\\imagens\\") + nome);
    return Paths::IsInside(arquivo, PastaImagens()) ? arquivo : QString();
}

std::optional<QSize> TamanhoMiniatura(const QSize& original)
{
    // The scale is the height over 47 rounded to the nearest whole number, halves
    // to the even neighbour (nearbyint in the default rounding mode).
    const double r = std::nearbyint(original.height() / 47.0);
    if (r < 1)
        return std::nullopt;
    return QSize(qMax(1, int(std::nearbyint(original.width() / r))), 47);
}

void MostraImagem(QLabel* imagem, QLineEdit* codigo, const QString& prefixo)
{
    imagem->clear();
    if (codigo->text().isEmpty())
        return;
    codigo->setText(NomeCodigo(codigo->text()));
    const QString arquivo = ArquivoImagem(prefixo, codigo->text());
    QImage img;
    if (!arquivo.isEmpty() && img.load(arquivo))
        imagem->setPixmap(QPixmap::fromImage(img));
}

QString GravaImagem(const QString& origem, const QString& destino)
{
    QImageReader leitor(origem);
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (img.isNull())
        return QStringLiteral("  Não foi possível ler a imagem  ");
    const auto tamanho = TamanhoMiniatura(img.size());
    if (!tamanho)
        return QStringLiteral("  Imagem muito pequena: precisa ter ao menos 24 pixels de altura  ");
    const QImage menor = RedimensionaImagem(img, tamanho->width(), tamanho->height()).convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // The old picture stays until the new one is completely written.
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        return QStringLiteral("  Não foi possível gravar a imagem: %1  ").arg(arquivo.errorString());
    QImageWriter escritor(&arquivo, "jpg");
    if (!escritor.write(menor)) {
        arquivo.cancelWriting();
        return QStringLiteral("  Não foi possível gravar a imagem: %1  ").arg(escritor.errorString());
    }
    if (!arquivo.commit())
        return QStringLiteral("  Não foi possível gravar a imagem: %1  ").arg(arquivo.errorString());
    return QString();
}

void AlteraImagem(QWidget* parent, QLabel* imagem, QLineEdit* codigo, const QString& prefixo)
{
    const QString destino = ArquivoImagem(prefixo, NomeCodigo(codigo->text()));
    if (destino.isEmpty())
        return;
    QFileDialog d(parent, QStringLiteral("Abrir Imagem"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilter(QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif);;Todos (*)"));
    if (Modal::Run(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    if (const QString recusa = GravaImagem(d.selectedFiles().first(), destino); !recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    QImage img;
    imagem->clear();
    if (img.load(destino))
        imagem->setPixmap(QPixmap::fromImage(img));
}

}  // namespace Cadastro

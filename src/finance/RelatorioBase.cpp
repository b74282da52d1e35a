/*
 * Lays out a report's selection dialog: declared fields, then extras, the progress bar and the two
 * buttons. Each field goes through Adiciona, which records its Enter order and its kind (period or
 * date). ImprimirClick checks those lists before it calls the subclass's Imprime. LeLinhas,
 * Progresso and ProgressoPassos move the bar and repaint, with user input held back, on a shared
 * 50 ms timer. Mostra sends the result to the printer or to the preview according to the "Opção"
 * group.
 */
#include "finance/RelatorioBase.h"
#include "foundation/FocoInicial.h"

#include "closing/Campos.h"
#include "finance/ContaCliente.h"
#include "finance/FormVerCaixa.h"
#include "foundation/Cadastro.h"
#include "foundation/FormBusca.h"
#include "foundation/Kits.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TRelatorioBase::TRelatorioBase(const QString& caption, QWidget* parent, const QString& imprimir,
                               const QString& retornar)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(this);
    campos_ = new QFormLayout;
    lay->addLayout(campos_);
    extras_ = new QWidget(this);
    // AdicionaOpcao and AdicionaForcarVisualizar append to this layout, so it must exist before
    // they are called.
    auto* le = new QVBoxLayout(extras_);
    le->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(extras_);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lay->addWidget(ProgressBar1);
    auto* botoes = new QHBoxLayout;
    BotaoImprimir = new QPushButton(imprimir, this);
    // Neither button is auto-default, so Enter in a field does not press one; eventFilter handles
    // Enter instead.
    BotaoImprimir->setAutoDefault(false);
    BotaoImprimir->setToolTip(DicaImprimir());
    BotaoRetornar = new QPushButton(retornar, this);
    BotaoRetornar->setAutoDefault(false);
    botoes->addWidget(BotaoImprimir);
    botoes->addWidget(BotaoRetornar);
    lay->addLayout(botoes);
    connect(BotaoImprimir, &QPushButton::clicked, this, &TRelatorioBase::ImprimirClick);
    connect(BotaoRetornar, &QPushButton::clicked, this, &QDialog::reject);
    setMaximumSize(1024, 740);
}

void TRelatorioBase::Adiciona(const QString& rotulo, QWidget* campo, QWidget* extra)
{
    if (extra) {
        auto* linha = new QWidget(this);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(campo, 1);
        h->addWidget(extra);
        campos_->addRow(rotulo, linha);
    } else {
        campos_->addRow(rotulo, campo);
    }
    // Every field is filtered by this dialog and appended to ordem_, which is the Enter order.
    campo->installEventFilter(this);
    ordem_ << campo;
}

QLineEdit* TRelatorioBase::CampoCaixa(const QString& rotulo, const QString& inicial)
{
    auto* e = new QLineEdit(inicial, this);
    SoDigitos(e);
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    // The picker fills this field. The button takes no focus, so Enter never stops on it.
    connect(b, &QToolButton::clicked, this, [this, e] { EscolheCaixa(e, this); });
    Adiciona(rotulo, e, b);
    caixas_ << e;
    return e;
}

QLineEdit* TRelatorioBase::CampoData(const QString& rotulo, const QDate& inicial)
{
    auto* e = new QLineEdit(this);
    // The mask keeps the two slashes in place. An initial date is written in the same
    // two-digit-year layout.
    Cadastro::CampoMascara(e, QStringLiteral("99/99/99;_"));
    if (inicial.isValid())
        e->setText(inicial.toString(QStringLiteral("dd/MM/yy")));
    Adiciona(rotulo, e);
    datas_ << e;
    return e;
}

QLineEdit* TRelatorioBase::CampoTexto(const QString& rotulo, const QString& inicial)
{
    auto* e = new QLineEdit(inicial, this);
    Adiciona(rotulo, e);
    return e;
}

void TRelatorioBase::Campo(const QString& rotulo, QWidget* campo)
{
    campo->setParent(this);
    Adiciona(rotulo, campo);
}

QButtonGroup* TRelatorioBase::AdicionaOpcao(int inicial)
{
    auto* caixa = new QGroupBox(QStringLiteral("Opção"), extras_);
    auto* h = new QHBoxLayout(caixa);
    Opcao = new QButtonGroup(caixa);
    const QStringList itens{QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        // Button ids 0 and 1 are what Mostra tests. An initial id outside these leaves both radios
        // unchecked.
        Opcao->addButton(r, i);
        h->addWidget(r);
    }
    if (QAbstractButton* b = Opcao->button(inicial))
        b->setChecked(true);
    extras_->layout()->addWidget(caixa);
    return Opcao;
}

QCheckBox* TRelatorioBase::AdicionaForcarVisualizar(const QString& texto)
{
    ForcarVisualizar = new QCheckBox(texto, extras_);
    extras_->layout()->addWidget(ForcarVisualizar);
    return ForcarVisualizar;
}

qint64 TRelatorioBase::Caixa(const QLineEdit* campo) const
{
    return NumeroCaixa(campo->text()).value_or(0);
}

std::optional<QDate> TRelatorioBase::Data(const QLineEdit* campo)
{
    return PtBr::ParseDate(campo->text());
}

bool TRelatorioBase::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        auto* w = qobject_cast<QWidget*>(obj);
        // A field added as a row with a picker is itself in ordem_; the row's container is not.
        const int i = int(ordem_.indexOf(w));
        if (i >= 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            QWidget* proximo = BotaoImprimir;
            // Labels and picker buttons sit in the order but take no focus.
            for (int j = paraImprimir_.contains(w) ? int(ordem_.size()) : i + 1; j < ordem_.size(); ++j)
                if (ordem_[j]->isEnabled() && ordem_[j]->isVisible() && ordem_[j]->focusPolicy() != Qt::NoFocus) {
                    // The first later field that is enabled, visible and focusable gets the focus.
                    // A field registered by EnterImprime starts the search past the end, so it
                    // goes straight to the print button, as does the last field.
                    proximo = ordem_[j];
                    break;
                }
            proximo->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TRelatorioBase::ImprimirClick()
{
    // Each period field must hold a whole number before anything else is checked; the first that
    // does not stops the print with its message.
    for (QLineEdit* e : caixas_)
        if (!CaixaDoCampo(e))
            return;
    // A range is checked only when exactly two period fields exist, using the window's own message
    // when one was set.
    if (caixas_.size() == 2 && !IntervaloCaixas(Caixa(caixas_[0]), Caixa(caixas_[1]), caixas_[1],
                                                mensagemCaixas_.isEmpty() ? kCaixaFinalAnterior : mensagemCaixas_))
        return;
    // Dates pair up as (0,1), (2,3) and so on; an odd last date is unpaired. A pair with either
    // side empty or unreadable is not compared.
    for (int i = 0; i + 1 < datas_.size(); i += 2) {
        const auto de = Data(datas_[i]), ate = Data(datas_[i + 1]);
        if (de && ate && !IntervaloDatas(*de, *ate, datas_[i + 1]))
            return;
    }
    // The button stays off until Imprime returns or throws, and the timer restarts so the first
    // repaint comes 50 ms in.
    BotaoImprimir->setEnabled(false);
    ProgressBar1->setValue(0);
    pintura_.start();
    try {
        Imprime();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    } catch (const std::exception& e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
    }
    // Reached after either kind of error too, so a failed report never leaves the button disabled.
    BotaoImprimir->setEnabled(true);
}

ReportData TRelatorioBase::LeLinhas(QSqlQuery& q)
{
    // Rows are counted as they arrive (the driver gives no count first): the bar
    // creeps towards the end and fills once all are read.
    ReportData d = ReportData::DaConsulta(q, [this](int lidas) {
        // Every 256 rows the bar moves to (rows mod 10000) out of 10000. For example, 2560 rows
        // gives 25%; at 10000 rows it wraps back to 0.
        if (lidas % 256 == 0)
            ProgressoPassos(lidas % 10000, 0, 10000);
    });
    ProgressBar1->setValue(100);
    return d;
}

void TRelatorioBase::Progresso(int recNo, int recordCount)
{
    if (const auto p = PosicaoProgresso(recNo, recordCount))
        ProgressBar1->setValue(*p);
    // Repaint now and then, so a long report never freezes the window; user input
    // waits (the print button is off meanwhile).
    if (!pintura_.isValid() || pintura_.elapsed() >= 50 || recNo >= recordCount) {
        pintura_.start();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TRelatorioBase::ProgressoPassos(qint64 feitos, qint64 primeiro, qint64 ultimo)
{
    if (const auto p = PosicaoPassos(feitos, primeiro, ultimo))
        ProgressBar1->setValue(*p);
    if (!pintura_.isValid() || pintura_.elapsed() >= 50) {
        pintura_.start();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TRelatorioBase::Mostra(PageReport& relatorio)
{
    // Only "Impressora" (id 0) prints directly, with a failure shown as a notice. A window without
    // the group, or with the second choice, opens the preview.
    if (Opcao && Opcao->checkedId() == 0) {
        QString erro;
        if (!relatorio.ImprimeNaImpressora(&erro))
            Dialogs::Notice(erro);
        return;
    }
    relatorio.Visualiza(this);
}

void TRelatorioBase::Mostra(BandReport descricao)
{
    if (!descricao.aoPaginar)
        descricao.aoPaginar = [this](int pagina, int paginas) { ProgressoPassos(pagina, 0, paginas); };
    PageReport r(std::move(descricao));
    Mostra(r);
}

void TRelatorioBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FocoNoPrimeiroCampo(*this);
}

void TRelatorioBase::done(int r)
{
    // Runs on every way out (accept, reject, Retornar), closing the shared queries.
    if (Logon)
        Logon->FechaTabelas();
    QDialog::done(r);
}

std::optional<int> PosicaoProgresso(int recNo, int recordCount)
{
    // With one row the divisor would be zero. For row 5 of 11: 5*10000 / (10*100) = 50.
    if (recordCount - 1 == 0)
        return std::nullopt;  // a one-row result: nothing to move
    const qint64 p = (qint64(recNo) * 10000) / ((qint64(recordCount) - 1) * 100);
    return int(std::clamp<qint64>(p, 0, 100));
}

std::optional<int> PosicaoPassos(qint64 feitos, qint64 primeiro, qint64 ultimo)
{
    if (ultimo - primeiro == 0)
        return std::nullopt;
    // For step 3 of 0..12: 300 / 12 = 25. Values below the first or past the last are held at 0 or
    // 100.
    return int(std::clamp<qint64>(feitos * 100 / (ultimo - primeiro), 0, 100));
}

std::optional<ClienteEscolhido> EscolheCliente(QWidget* parent)
{
    // Cleared first so a code left by an earlier search is not taken when this one closes without
    // a choice.
    CodigoEscolhido.clear();
    TFormBusca busca(parent);
    Modal::Run(busca);
    const auto codigo = NumeroInteiro(CodigoEscolhido);
    try {
        if (const auto nome = codigo ? NomeCliente(*Logon, *codigo) : std::nullopt)
            return ClienteEscolhido{*codigo, *nome};
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    return std::nullopt;
}

bool PassouAdiante(const QEvent* focusOut)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(focusOut)->reason();
    // Losing focus because the window was deactivated or a popup opened does not count as moving
    // on.
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

QString DicaImprimir()
{
    return QStringList{QStringLiteral("Imprimir Relatorio"), QStringLiteral("Caso haja problema com a impressão"),
                       QStringLiteral("talves seja necessario configurar a impressora"),
                       QStringLiteral("no menu \"Configuração da impressora\"")}
        .join(u'\n');
}

QString MensagemCaixaInvalido(const QString& texto)
{
    return QStringLiteral("Número do caixa inválido: \"%1\"").arg(texto.trimmed());
}

namespace {

bool Recusa(const QString& mensagem, QWidget* campo)
{
    Dialogs::Notice(mensagem);
    if (campo)
        campo->setFocus();
    // Always false, so callers write "condition || Recusa(...)" and get the check's result.
    return false;
}

}  // namespace

bool IntervaloDatas(const QDate& de, const QDate& ate, QWidget* campoAte)
{
    return ate >= de || Recusa(kDataFinalAnterior, campoAte);
}

bool IntervaloCaixas(qint64 primeiro, qint64 ultimo, QWidget* campoUltimo, const QString& mensagem)
{
    return ultimo >= primeiro || Recusa(mensagem, campoUltimo);
}

std::optional<qint64> CaixaDoCampo(QLineEdit* campo)
{
    const auto n = NumeroCaixa(campo->text());
    // The refusal is shown here; the caller only tests the returned number.
    if (!n)
        Recusa(MensagemCaixaInvalido(campo->text()), campo);
    return n;
}

QStringList LinhasEmpresa(TLogon& logon)
{
    const Kits::Empresa e = Kits::LeEmpresa(logon);
    return {e.nome.trimmed(), e.endereco.trimmed(),
            (e.cidade.trimmed() + QStringLiteral(" - ") + e.estado.trimmed()),
            QStringLiteral("CNPJ: ") + e.cnpj.trimmed()};
}

ReportFormat Formato(const QString& picture)
{
    // The picture is captured by value, so the formatter stays valid after the caller's string is
    // gone.
    return [picture](const Decimal& v) { return AlinhaDireita(picture, 0, v).trimmed(); };
}

#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TLogon;

// A mailing label: name, address, city, state and postal code, cut to the label.
struct EnderecoEtiqueta {
    QString nome, endereco, cidade, estado, cep;
    bool operator==(const EnderecoEtiqueta&) const = default;
};

// "etiqueta3.INI" under the installation root.
QString ArquivoMalaDireta();
// The customers' labels in name order. Filter "02": the customer of that code;
// "01": the customers born in that month (never one without a birth date); blank
// names never get a label.
QList<EnderecoEtiqueta> EtiquetasMalaDireta(TLogon& logon, const QString& filtro, int valor,
                                            const std::function<void(int, int)>& progresso = {});

// The address label report: one label per band of `altura` pixels, A4.
class TFormMalaDirQui {
public:
    QList<EnderecoEtiqueta> etiquetas;
    int altura = 95;
    int topoMm = 7;
    void Visualiza(QWidget* parent) const;
    bool SalvaPdf(const QString& arquivo) const;
};

// ".: Mala Direta - Etiquetas Endereços :.".
class TFormMalaDir : public QDialog {
    Q_OBJECT
public:
    explicit TFormMalaDir(QWidget* parent = nullptr);
    QLineEdit *Altura, *Topo, *Valor;
    QLabel* RotuloValor;
    QComboBox* Filtro;
    QProgressBar* ProgressBar1;
    QPushButton *Restaurar, *BitBtn1, *Retornar;
    // Replaces the preview (tests look at the report); default: its preview.
    inline static std::function<void(const TFormMalaDirQui&)> Mostrar;
public slots:
    void RestauraPadrao();
    void FiltroSaiu();
    void BitBtn1Click();

protected:
    void done(int r) override;
};

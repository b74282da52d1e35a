#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Our cash-drawer driver: a model, a port and a command string in the usual
// drawer notation ("#027,v,#140 | Bematech": pieces between commas, "#nnn" is the
// byte nnn, anything else is sent as written; the maker's name after " | " is
// only a label). The bytes go to a printer port or a print queue, never through a
// shell.

// The models in the order of their ordinals (the model list of the drawer window).
enum class ModeloGaveta { Nenhuma = 0, SerialMenno = 1, SerialGerbo = 2, ImpressoraECF = 3, ImpressoraComum = 4 };
QStringList ModelosGaveta();   // "gavNenhuma", ..., "gavImpressoraComum"
QStringList PortasGaveta();    // "COM1" to "COM5", "LPT1" to "LPT3"
QStringList ComandosGaveta();  // the five command entries with their makers

// The bytes of a command string; empty when it holds none.
QByteArray BytesComandoGaveta(const QString& comando);

class TGaveta {
public:
    ModeloGaveta Modelo() const { return modelo_; }
    // False (model unchanged) for an ordinal that names no model.
    bool SetModelo(int ordinal);
    QString Porta;
    QString StrComando;

    // What AbreGaveta sends for the present model and command; empty when the
    // model sends nothing (no drawer, or the drawer of a fiscal printer).
    QByteArray Bytes() const;
    // Sends the command to the port (or, for a drawer on a common printer, to the
    // print queue of that name). False with the reason for the user otherwise.
    bool AbreGaveta(QString* erro);
    void Desativar() { ativo_ = false; }
    bool Ativo() const { return ativo_; }

private:
    ModeloGaveta modelo_ = ModeloGaveta::Nenhuma;
    bool ativo_ = false;
};

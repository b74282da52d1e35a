#pragma once
#include <QList>
#include <QString>
#include <optional>

class QWidget;
class TLogon;

// A row of the users table, without its password.
struct Usuario {
    int id = 0;
    QString nome;    // as stored
    QString master;  // "S" for a master user
    int sistema = 0; // rights word
};

// The users whose name (trimmed, upper-cased) is the typed one and whose password
// matches, in table order. Only the rows of that name are read. A row that still
// holds a clear password is rewritten as a hash once it has matched. Throws SqlError.
QList<Usuario> ConfereUsuarios(TLogon& logon, const QString& nome, const QString& senha);

// The supervisor dialog's check: the first matching user by name; never a blank name.
std::optional<Usuario> ConfereSupervisor(TLogon& logon, const QString& nome, const QString& senha);

// Copies the company header of the one EMPRESA row into the shared values (empty
// when there is no row). Throws SqlError.
void CarregaEmpresa(TLogon& logon);

// "dd/mm/yy hh:mm:ss" of now: the HORA of the audit rows.
QString HoraHistorico();
// Inserts one HISTORICO row. Throws SqlError.
void GravaHistorico(TLogon& logon, const QString& operador, const QString& acao);

// What a guarded operation requires.
enum class Regra {
    Aberta,            // no test
    BitProprio,        // the user's own bit, else a supervisor's
    BitSupervisor,     // always a supervisor's bit
    MasterSupervisor,  // a master supervisor
    MasterUsuario,     // the logged-in user is master; no dialog
    BitAtual,          // the bit in the present AcessoLiberado; no dialog
    SupervisorEBitProprio,  // the dialog first (its answer unused), then BitProprio
};

// The grant of one guarded operation. It asks the supervisor dialog when the rule
// needs it; while the object lives AcessoLiberado, MasterLiberado and NomeLiberador
// are the confirming user's, and when it goes out of scope AcessoLiberado and
// MasterLiberado are the logged-in user's own again (UltimoLiberador and
// NomeLiberador keep the supervisor's name for the records of the operation).
//     if (auto l = Liberacao::Pede(Regra::BitSupervisor, 16, this)) { ... }
class Liberacao {
public:
    static Liberacao Pede(Regra regra, int bit, QWidget* parent = nullptr);
    ~Liberacao();
    Liberacao(Liberacao&& other) noexcept;
    Liberacao(const Liberacao&) = delete;
    Liberacao& operator=(const Liberacao&) = delete;
    Liberacao& operator=(Liberacao&&) = delete;

    explicit operator bool() const { return concedida_; }
    bool Concedida() const { return concedida_; }

private:
    Liberacao(bool concedida, bool restaura) : concedida_(concedida), restaura_(restaura) {}
    bool concedida_;
    bool restaura_;
};

// Shows the supervisor dialog once (TFormAcessos) and leaves its answer in the
// shared values; callers use Liberacao instead.
void PerguntaSupervisor(QWidget* parent);
// AcessoLiberado and MasterLiberado back to the logged-in user's own.
void RestauraAcessoOperador();

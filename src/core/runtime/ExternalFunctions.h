#pragma once

#include <QByteArray>
#include <QString>

#include <span>

namespace kw {

// One function of a library that is not linked at build time, bound at start-up.
struct ExternalFunction
{
    // File name or path of the library, "\" or "/" separated; a relative name is looked for
    // beside the program first. Empty: the library of the previous entry.
    QString library;
    // Exported name of the function.
    QByteArray function;
    // Filled by the loader; null before.
    void *address = nullptr;
};

// The program's own table. The program calls nothing through it on this platform, so it is
// empty; the loader still runs first thing at start-up so that an entry added later is bound
// (or reported) before anything else happens.
std::span<ExternalFunction> ProgramExternalFunctions();

// Directory of the running program file, with a trailing "/"; empty when it cannot be told.
QString ProgramDirectory();

// Where the loader first looks for `library`: "\" becomes "/"; a name starting with "/" stays
// as it is; any other name is appended to `programDirectory`, every "/./" is reduced to "/"
// and every "/../" removes the component before it. With no component left to remove, or
// without a program directory, the name is used as it is.
QString ResolveLibraryName(const QString &library, const QString &programDirectory);

// Binds every entry of the table in order. Each library is loaded with its own directory made
// current, so that what it loads beside itself is found; when the resolved name cannot be
// loaded, the last path component in the program directory and then the system's own search
// are tried. Every library obtained stays loaded until FreeExternalLibraries().
// Returns true, or throws CKavException with the library or the function that is missing.
// ELF libraries have no export ordinals: a function named "@" followed by a number is missing.
bool LoadExternalFunctions(
    std::span<ExternalFunction> table, const QString &programDirectory = ProgramDirectory());
// Binds the program's own table.
bool LoadExternalFunctions();

// Number of library handles the loader holds.
int LoadedExternalLibraryCount();
// Closes every library the loader obtained, last first. The addresses bound from them are
// invalid afterwards.
void FreeExternalLibraries();

// Frees the loaded libraries when the program's process-wide state goes.
class ExternalLibraryScope final
{
public:
    ExternalLibraryScope() = default;
    ~ExternalLibraryScope() { FreeExternalLibraries(); }
    ExternalLibraryScope(const ExternalLibraryScope &) = delete;
    ExternalLibraryScope &operator=(const ExternalLibraryScope &) = delete;
};

} // namespace kw

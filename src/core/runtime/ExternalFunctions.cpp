/*
 * Binds the functions of a table to addresses in shared libraries loaded with dlopen at run time.
 * LoadExternalFunctions walks the table in order, resolves each library name against the program
 * directory, loads it through a chain of fallbacks and looks each function up with dlsym. Every
 * handle obtained is recorded in one process-wide list under its mutex. LoadedExternalLibraryCount
 * reports that list, and FreeExternalLibraries closes it, last first, once callers no longer use
 * the bound addresses.
 */
#include "core/runtime/ExternalFunctions.h"

#include "core/runtime/KavException.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <array>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

struct LoadedLibraries
{
    std::mutex mutex;
    std::vector<void *> handles; // guarded by mutex, in the order obtained
};

LoadedLibraries &loadedLibraries()
{
    // Function-local static, so the list exists on first use whatever the order of static
    // initialisation.
    static LoadedLibraries instance;
    return instance;
}

// The current directory is process-wide: loads that change it must not overlap.
std::mutex &currentDirectoryMutex()
{
    static std::mutex instance;
    return instance;
}

QString withSlashes(const QString &name)
{
    QString converted = name;
    converted.replace(u'\\', u'/');
    return converted;
}

// Loads one file. A name with a directory is loaded with that directory made current, as the
// library may look for its own files beside itself while it initialises.
void *loadLibrary(const QString &name)
{
    // A bare name has no directory to switch to, so dlopen runs its own search path for it.
    const int slash = name.lastIndexOf(u'/');
    if (slash < 0)
        return dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);

    const QFileInfo file(name);
    const QString path = file.absoluteFilePath();
    // Held across the switch, the dlopen and the restore, so a load on another thread cannot reset
    // the current directory while this library initialises.
    std::lock_guard guard(currentDirectoryMutex());
    const QString previous = QDir::currentPath();
    const bool changed = QDir::setCurrent(file.absolutePath());
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    // The previous directory is restored only when the switch took place; a failed switch leaves
    // it untouched, and the load still uses the absolute path.
    if (changed)
        QDir::setCurrent(previous);
    return handle;
}

void *loadWithFallbacks(const QString &library, const QString &programDirectory)
{
    const QString name = withSlashes(library);
    const QString resolved = ResolveLibraryName(library, programDirectory);
    // Example: "plugins\x.so" with "/opt/app/" tries "/opt/app/plugins/x.so", then
    // "/opt/app/x.so", then "plugins/x.so" as given.
    if (void *handle = loadLibrary(resolved))
        return handle;
    if (name.contains(u'/') && !programDirectory.isEmpty()) {
        QString beside = programDirectory;
        if (!beside.endsWith(u'/'))
            beside += u'/';
        if (void *handle = loadLibrary(beside + name.mid(name.lastIndexOf(u'/') + 1)))
            return handle;
    }
    // For a bare name without a program directory the resolved name equals it and was already
    // tried, so it is not loaded twice.
    if (resolved != name)
        return loadLibrary(name);
    return nullptr;
}

void remember(void *handle)
{
    LoadedLibraries &loaded = loadedLibraries();
    std::lock_guard guard(loaded.mutex);
    // Each successful load adds a handle, even for a library already loaded; dlopen counts
    // references, so every handle needs its own dlclose.
    loaded.handles.push_back(handle);
}

void *lookUp(void *handle, const QByteArray &function)
{
    // Export ordinals do not exist in ELF: "@12" names nothing.
    if (function.isEmpty() || function.startsWith('@'))
        return nullptr;
    return dlsym(handle, function.constData());
}

} // namespace

std::span<ExternalFunction> ProgramExternalFunctions()
{
    // A zero-length array, so the span handed out is empty and the loader binds nothing.
    static std::array<ExternalFunction, 0> table;
    return table;
}

QString ProgramDirectory()
{
    // Follows the /proc link to the running executable; when it cannot be read the file name is
    // empty and no directory is given.
    const QFileInfo program(QFile::symLinkTarget(u"/proc/self/exe"_s));
    if (program.fileName().isEmpty())
        return {};
    return program.absolutePath() + u'/';
}

QString ResolveLibraryName(const QString &library, const QString &programDirectory)
{
    const QString name = withSlashes(library);
    if (programDirectory.isEmpty() || name.startsWith(u'/'))
        return name;

    QString path = withSlashes(programDirectory);
    if (!path.endsWith(u'/'))
        path += u'/';
    path += name;

    // Each "/./" loses its "/." and the search resumes at the same place, so "a/././b" becomes
    // "a/b".
    for (qsizetype at = path.indexOf("/./"_L1); at >= 0; at = path.indexOf("/./"_L1, at))
        path.remove(at, 2);
    for (qsizetype at = path.indexOf("/../"_L1); at >= 0; at = path.indexOf("/../"_L1)) {
        const qsizetype start = at > 0 ? path.lastIndexOf(u'/', at - 1) : -1;
        // A "/../" at the very start, or with no slash before it, has no component to remove.
        if (start < 0)
            return name;
        // Removes "/component/.." and keeps the following slash: "/opt/app/../lib/x.so" (at 8,
        // start 4) becomes "/opt/lib/x.so".
        path.remove(start, at + 3 - start);
    }
    return path;
}

bool LoadExternalFunctions(std::span<ExternalFunction> table, const QString &programDirectory)
{
    // Kept across iterations: an entry with an empty library reuses the previous entry's module,
    // and an empty library in the first entry finds no module and throws.
    void *module = nullptr;
    for (ExternalFunction &entry : table) {
        if (!entry.library.isEmpty()) {
            module = loadWithFallbacks(entry.library, programDirectory);
            if (module)
                remember(module);
        }
        if (!module)
            throw CKavException(
                u"载入运行时所需要的外部动态链接库文件\"%1\"失败!"_s.arg(entry.library));
        // The first missing function throws; entries bound before it keep their addresses and
        // their libraries stay recorded.
        entry.address = lookUp(module, entry.function);
        if (!entry.address)
            throw CKavException(u"在外部动态链接库\"%1\"中未找到所需要的输出函数\"%2\"!"_s.arg(
                entry.library, QString::fromLatin1(entry.function)));
    }
    return true;
}

bool LoadExternalFunctions()
{
    return LoadExternalFunctions(ProgramExternalFunctions());
}

int LoadedExternalLibraryCount()
{
    LoadedLibraries &loaded = loadedLibraries();
    std::lock_guard guard(loaded.mutex);
    return int(loaded.handles.size());
}

void FreeExternalLibraries()
{
    std::vector<void *> handles;
    {
        LoadedLibraries &loaded = loadedLibraries();
        std::lock_guard guard(loaded.mutex);
        // Swapping under the lock empties the shared list at once; dlclose then runs without the
        // lock, in reverse order of loading.
        handles.swap(loaded.handles);
    }
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        dlclose(*it);
}

} // namespace kw

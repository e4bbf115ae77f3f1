#include "base/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace QFN {
namespace {

/// The functions of one loaded binary, read from its file's symbol table, which also names what it does not export.
/// The file stays mapped for the names; pages that no lookup reads are never loaded.
class ModuleSymbols {
public:
    explicit ModuleSymbols(const std::string& path) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) return;
        struct stat status{};
        if (fstat(file, &status) == 0 && status.st_size > static_cast<off_t>(sizeof(ElfW(Ehdr)))) {
            _size = static_cast<size_t>(status.st_size);
            void* image = mmap(nullptr, _size, PROT_READ, MAP_PRIVATE, file, 0);
            _image = image == MAP_FAILED ? nullptr : static_cast<const char*>(image);
        }
        close(file);
        if (_image) Read();
    }
    ~ModuleSymbols() {
        if (_image) munmap(const_cast<char*>(_image), _size);
    }
    ModuleSymbols(const ModuleSymbols&) = delete;
    ModuleSymbols& operator=(const ModuleSymbols&) = delete;

    /// The mangled name of the function that holds this address of the file, if it has one.
    [[nodiscard]] const char* NameAt(uintptr_t address) const {
        const auto after = std::ranges::upper_bound(_functions, address, {}, &Function::start);
        if (after == _functions.begin()) return nullptr;
        const Function& function = *std::prev(after);
        return address < function.start + std::max<uintptr_t>(function.size, 1) ? function.name : nullptr;
    }

private:
    struct Function {
        uintptr_t start, size;
        const char* name;
    };

    template <class T>
    [[nodiscard]] const T* At(size_t offset, size_t count = 1) const {
        return offset <= _size && count <= (_size - offset) / sizeof(T) ? reinterpret_cast<const T*>(_image + offset)
                                                                        : nullptr;
    }

    void Read() {
        const auto* header = At<ElfW(Ehdr)>(0);
        if (!header || std::string_view(reinterpret_cast<const char*>(header->e_ident), SELFMAG) != ELFMAG ||
            header->e_shentsize != sizeof(ElfW(Shdr)))
            return;
        const auto* sections = At<ElfW(Shdr)>(header->e_shoff, header->e_shnum);
        if (!sections) return;
        // The full table when the file keeps one, else the exported symbols alone.
        for (const auto kind : {SHT_SYMTAB, SHT_DYNSYM}) {
            for (size_t index = 0; index < header->e_shnum; ++index) {
                const ElfW(Shdr)& table = sections[index];
                if (table.sh_type != kind || table.sh_link >= header->e_shnum) continue;
                const ElfW(Shdr)& names = sections[table.sh_link];
                const auto* symbols = At<ElfW(Sym)>(table.sh_offset, table.sh_size / sizeof(ElfW(Sym)));
                if (!symbols || !At<char>(names.sh_offset, names.sh_size)) continue;
                for (size_t i = 0; i < table.sh_size / sizeof(ElfW(Sym)); ++i) {
                    const ElfW(Sym)& symbol = symbols[i];
                    if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || !symbol.st_value ||
                        symbol.st_name >= names.sh_size)
                        continue;
                    _functions.push_back({symbol.st_value, symbol.st_size, _image + names.sh_offset + symbol.st_name});
                }
            }
            if (!_functions.empty()) break;
        }
        std::ranges::sort(_functions, {}, &Function::start);
    }

    const char* _image = nullptr;
    size_t _size = 0;
    std::vector<Function> _functions;
};

std::mutex modulesLock;

/// Each module's symbols, read at its first frame. Kept for the whole run, as a module is seldom unloaded.
const ModuleSymbols& SymbolsOf(const std::string& path) {
    static auto* const modules = new std::map<std::string, std::unique_ptr<ModuleSymbols>>();
    std::unique_ptr<ModuleSymbols>& symbols = (*modules)[path];
    if (!symbols) symbols = std::make_unique<ModuleSymbols>(path);
    return *symbols;
}

std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

std::string FrameText(void* returnAddress) {
    // The return address lies after the call; one byte back is the call itself, within its function.
    const auto address = reinterpret_cast<uintptr_t>(returnAddress) - 1;
    Dl_info info{};
    link_map* module = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(address), &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) ||
        !module)
        return fmt::format("  at 0x{:x}\n", address);
    const std::string_view file = info.dli_fname ? info.dli_fname : "";
    const std::string_view fileName = file.substr(file.rfind('/') + 1);
    const uintptr_t offset = address - module->l_addr;
    const char* name = nullptr;
    {
        const std::lock_guard hold(modulesLock);
        // The program itself has an empty name in the list of loaded modules.
        const char* path = module->l_name && *module->l_name ? module->l_name : "/proc/self/exe";
        name = SymbolsOf(path).NameAt(offset);
    }
    if (!name) return fmt::format("  at {}+0x{:x}\n", fileName, offset);
    return fmt::format("  at {} ({}+0x{:x})\n", Demangled(name), fileName, offset);
}

}  // namespace

std::string CurrentStackTrace(int skip, int maxFrames) {
    // A few more than asked for, since frames of the runtime's own may lie between the walk and this function.
    constexpr int Spare = 4;
    std::vector<void*> frames(static_cast<size_t>(std::max(0, skip + 1 + maxFrames + Spare)));
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // The caller's frame is the one that returns where this call does; a sanitizer's hook of the walk, for one,
    // adds a frame before this function's.
    const auto caller = std::find(frames.begin(), frames.begin() + count, __builtin_return_address(0));
    const int first = (caller != frames.begin() + count ? static_cast<int>(caller - frames.begin()) : 1) + skip;
    std::string text;
    for (int index = first; index < std::min(count, first + maxFrames); ++index)
        text += FrameText(frames[static_cast<size_t>(index)]);
    return text;
}

std::string LogWritersStackTrace() {
    std::string stack = CurrentStackTrace(1);
    const size_t door = stack.find("QFN::Log::Write(");
    if (door != std::string::npos) stack.erase(0, stack.find('\n', door) + 1);
    return stack;
}

}  // namespace QFN

// Writes the views and object forms of the FlatBuffers tables from the schema that flatc compiled. flatc's own C++
// hands out bare pointers, null for every absent field, and costs seconds to include. See config_tables/Table.h.
#include <flatbuffers/reflection_generated.h>

#include <fstream>

#include "base/CommandLine.h"

namespace fs = std::filesystem;

namespace {

struct Table;

// One field of a table, with its types already spelled as the generated code needs them.
struct Field {
    std::string name;
    // The field's slot in the FlatBuffers table. Generated accessors read by it, so it must come
    // from the schema and not from the position in the list.
    int id = 0;
    bool isList = false;
    bool isKey = false;
    /// Of the field, or of a list's elements.
    std::string kind, viewType, objectType;
    // Null unless kind is "Table". Points into the vector that ReadTables returns, so that vector
    // must not grow or be copied and dropped while fields are in use.
    const Table* table = nullptr;
};

// A table of the schema. The topic is the stem of the file that declares it, and also names the
// header that it is written to.
struct Table {
    std::string name, topic, comment;
    std::vector<Field> fields;

    // Looks only at the field with the lowest id, so it relies on the sorting in ReadTables. The
    // table must have at least one field.
    [[nodiscard]] bool IsKeyed() const { return fields.front().isKey; }
};

// Drops underscores and capitalises the first letter and each one after an underscore; other
// letters stay as they are: "last_level_num" becomes "LastLevelNum".
std::string PascalCase(std::string_view snake) {
    std::string name;
    for (size_t at = 0; at < snake.size(); ++at) {
        if (snake[at] != '_') name += at == 0 || snake[at - 1] == '_' ? std::toupper(snake[at]) : snake[at];
    }
    return name;
}

// Resolves a field's type to the names used in the generated code. The tables must all be in the
// list by now, in the schema's order, because a nested table is found by its index.
Field ReadField(const reflection::Field& source, const std::vector<Table>& tables) {
    static const std::map<reflection::BaseType, std::pair<const char*, const char*>> plainTypes = {
        {reflection::Bool, {"Bool", "bool"}},       {reflection::Int, {"Int", "int"}},
        {reflection::Long, {"Long", "int64_t"}},    {reflection::Float, {"Float", "float"}},
        {reflection::Double, {"Double", "double"}}, {reflection::String, {"String", "std::string"}},
    };
    Field field{PascalCase(source.name()->str()), source.id(), source.type()->base_type() == reflection::Vector,
                source.key()};
    // For a list, the kind and types describe an element; isList alone records that there are
    // many.
    const reflection::BaseType type = field.isList ? source.type()->element() : source.type()->base_type();
    if (type == reflection::Obj) {
        field.table = &tables.at(source.type()->index());
        field.kind = "Table";
        field.viewType = "FBConfig::" + field.table->name;
        field.objectType = field.viewType + "T";
    } else if (plainTypes.contains(type) && source.default_integer() == 0 && source.default_real() == 0) {
        // Only defaults of zero get here: members of the object forms start out value-initialised,
        // and the generated code has no place for another default.
        std::tie(field.kind, field.viewType) = plainTypes.at(type);
        field.objectType = field.viewType;
    } else {
        throw std::runtime_error("the type or default of " + source.name()->str() + " is not supported");
    }
    return field;
}

// Works in two passes. The first adds every table, so that a field can refer to one declared
// later, and so that the vector has stopped growing before the second pass takes pointers into it.
std::vector<Table> ReadTables(const reflection::Schema& schema) {
    std::vector<Table> tables;
    for (const reflection::Object* object : *schema.objects()) {
        const std::string name = object->name()->str();
        // Strips the namespace: "FBConfig.LevelConfig" becomes "LevelConfig". Without a dot, rfind
        // returns npos, npos + 1 wraps to 0, and the whole name is kept.
        tables.push_back({name.substr(name.rfind('.') + 1), fs::path(object->declaration_file()->str()).stem()});
        if (!object->documentation()) continue;
        for (const auto* line : *object->documentation()) tables.back().comment += "///" + line->str() + "\n";
    }
    for (size_t index = 0; index < tables.size(); ++index) {
        for (const reflection::Field* field : *schema.objects()->Get(index)->fields()) {
            // Deprecated fields get no code, but the others keep their ids, so gaps between ids
            // are fine.
            if (!field->deprecated()) tables[index].fields.push_back(ReadField(*field, tables));
        }
        // A compiled schema stores fields sorted by name. Ordering by id brings back the slot
        // order, which IsKeyed depends on.
        std::ranges::sort(tables[index].fields, {}, &Field::id);
    }
    return tables;
}

// Joins what line returns for each field, in order of id. It fills the repeated parts of the
// templates below.
template <class Line>
std::string EachField(const Table& table, Line line) {
    std::string text;
    for (const Field& field : table.fields) text += line(field);
    return text;
}

// The member of the object form. A nested table is optional and so can be absent, while an absent
// list can't be told from an empty one.
std::string Member(const Field& field) {
    if (field.isList) return fmt::format("    std::vector<{}> {};\n", field.objectType, field.name);
    if (field.table) return fmt::format("    std::optional<{}> {};\n", field.objectType, field.name);
    return fmt::format("    {} {}{{}};\n", field.kind == "String" ? "QFN::PBString" : field.objectType, field.name);
}

std::string Accessors(const Field& field) {
    const auto line = [&](std::string_view pattern) {
        // Patterns refer to {0} the view type, {1} the name and {2} the id, and double any brace
        // meant for the output. They arrive as arguments, so fmt has to check them at run time.
        return "    " + fmt::format(fmt::runtime(pattern), field.viewType, field.name, field.id) + "\n";
    };
    if (!field.isList) {
        // A string field Name with id 3 yields Name(), which returns Read<std::string>(3), and
        // HasName(), which tells an absent string from an empty one.
        return line("{0} {1}() const {{ return Read<{0}>({2}); }}") +
               (field.kind == "String" ? line("bool Has{1}() const {{ return Holds({2}); }}") : "");
    }
    // A list gets the whole vector, one element by index and the length. Lookup by key is added
    // only if the elements are tables whose first field is the key.
    return line("Vector<{0}> {1}() const {{ return Read<Vector<{0}>>({2}); }}") +
           line("{0} {1}(int index) const {{ return {1}()[index]; }}") +
           line("int {1}Length() const {{ return {1}().size(); }}") +
           (field.table && field.table->IsKeyed()
                ? line("{0} {1}ByKey(std::string_view key) const {{ return {1}().ByKey(key); }}")
                : "");
}

// The header part of one table: the object form, then the view. The view's class is declared ahead
// because the object form names it in TableType.
std::string Declaration(const Table& table) {
    return fmt::format(R"(
class {0};

struct {0}T {{
    using TableType = FBConfig::{0};

{2}
    [[nodiscard]] QFN::Data ToData() const;
    [[nodiscard]] QFN::Bytes SerializeToBinary() const;
    [[nodiscard]] static {0}T DeserializeFromBinary(QFN::Bytes bytes);
    bool operator==(const {0}T&) const = default;
}};

{1}class {0} : public Table {{
public:
    using Table::Table;
    static const TableSchema& Schema();

{3}
    [[nodiscard]] {0}T UnPack() const;
}};
)",
                       table.name, table.comment, EachField(table, Member), EachField(table, Accessors));
}

std::string Definition(const Table& table) {
    const auto row = [](const Field& field) {
        // The order of values must match the members of FieldSchema. A nested table is given by
        // the name of its Schema function, not by a call to it.
        return fmt::format("        {{\"{}\", {}, FieldKind::{}, {}, {}, {}}},\n", field.name, field.id, field.kind,
                           field.isList, field.isKey, field.table ? field.viewType + "::Schema" : "nullptr");
    };
    const auto unpack = [](const Field& field) {
        // A single string is assigned only if the buffer holds it, so the object form can keep
        // "absent" apart from "empty". Other fields are assigned in any case.
        const bool keepsPresence = field.kind == "String" && !field.isList;
        return fmt::format("    {0}Detail::Assign(object.{1}, {1}());\n",
                           keepsPresence ? fmt::format("if (Has{}()) ", field.name) : "", field.name);
    };
    const auto put = [](const Field& field) {
        return fmt::format("    data.Set(\"{0}\", Detail::DataOf({0}));\n", field.name);
    };
    // Writing goes from the object through ToData to the schema's writer, and reading goes through
    // the view and UnPack, so both directions depend on the field names and ids in the rows above.
    return fmt::format(R"(
const TableSchema& {0}::Schema() {{
    static const FieldSchema fields[] = {{
{1}    }};
    static const TableSchema schema{{"{0}", fields, typeid({0}), typeid({0}T), Detail::UnPackShared<{0}>,
                                    Detail::ObjectToData<{0}T>}};
    return schema;
}}
{0}T {0}::UnPack() const {{
    {0}T object;
{2}    return object;
}}
QFN::Data {0}T::ToData() const {{
    QFN::Data data;
{3}    return data;
}}
QFN::Bytes {0}T::SerializeToBinary() const {{ return TableType::Schema().Write(ToData()); }}
{0}T {0}T::DeserializeFromBinary(QFN::Bytes bytes) {{ return GetRootAs<TableType>(std::move(bytes)).UnPack(); }}
)",
                       table.name, EachField(table, row), EachField(table, unpack), EachField(table, put));
}

// Collects one topic's header. Declarations must be in order of dependence, because an optional
// member needs its type to be complete.
struct Header {
    std::set<std::string> includes{"Table"};
    std::set<const Table*> declared;
    std::string declarations;

    /// Declares the tables that it holds first.
    void Add(const Table& table) {
        // Marking the table before visiting its fields skips repeats and also ends the recursion
        // when tables refer to each other.
        if (!declared.insert(&table).second) return;
        for (const Field& field : table.fields) {
            if (!field.table) continue;
            // A table of the same topic is declared here first; one of another topic comes in
            // through its header. If A holds B in one topic, Add(A) writes B and then A, and a
            // later Add(B) does nothing.
            field.table->topic == table.topic ? Add(*field.table) : void(includes.insert(field.table->topic));
        }
        declarations += Declaration(table);
    }
};

void Write(const fs::path& file, const std::set<std::string>& includes, std::string_view body) {
    std::ofstream out(file);
    out << "// Generated from the schemas in src/config_tables.\n"
        << (file.extension() == ".h" ? "#pragma once\n" : "");
    for (const std::string& include : includes) out << "#include \"config_tables/" << include << ".h\"\n";
    out << "\nnamespace FBConfig {\n" << body << "\n}  // namespace FBConfig\n";
    // Flushing here brings out write errors, which the stream's destructor would swallow. A file
    // that failed to open is caught here too.
    if (!out.flush()) throw std::runtime_error("can't write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    return QFN::RunProgram("tablegen", [&] {
        CLI::App parser(
            "Writes the views and object forms of the FlatBuffers tables, one header a topic, from the "
            "schema that flatc compiled.");
        std::string schema, output;
        parser.add_option("SCHEMA", schema, "The compiled schema")
            ->required()
            ->type_name("SCHEMA.bfbs")
            ->check(CLI::ExistingFile);
        parser.add_option("FOLDER", output, "Where the headers go")->required()->check(CLI::ExistingDirectory);
        if (!QFN::ParseCommandLine(parser, argc, argv)) return 0;
        std::ifstream in(schema, std::ios::binary);
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        flatbuffers::Verifier verifier(bytes.data(), bytes.size());
        // Must pass before GetSchema, whose accessors follow offsets in the bytes without checking
        // them. A file that can't be read gives no bytes and fails here as well.
        if (!reflection::VerifySchemaBuffer(verifier))
            throw std::runtime_error(fmt::format("{} is no compiled schema", schema));

        // Stays unchanged from here on, since fields and headers hold pointers to its elements.
        const std::vector<Table> tables = ReadTables(*reflection::GetSchema(bytes.data()));
        std::map<std::string, Header> headers;
        std::string definitions, list;
        for (const Table& table : tables) {
            headers[table.topic].Add(table);
            definitions += Definition(table);
            list += fmt::format("        &{}::Schema(),\n", table.name);
        }
        // Adds the list of all schemas, built at the first call of All, in the schema's order of
        // tables.
        definitions += fmt::format(R"(
std::span<const TableSchema* const> TableSchema::All() {{
    static const TableSchema* const all[] = {{
{}    }};
    return all;
}}
)",
                                   list);

        const fs::path folder = output;
        std::set<std::string> topics;
        for (const auto& [topic, header] : headers) {
            Write(folder / (topic + ".h"), header.includes, header.declarations);
            topics.insert(topic);
        }
        // Has no body of its own; it just includes every topic's header.
        Write(folder / "AllTables.h", topics, "");
        Write(folder / "AllTables.cpp", {"AllTables", "ObjectForm"}, definitions);
        return 0;
    });
}

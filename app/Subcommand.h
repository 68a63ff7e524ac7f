// One subcommand of the arena executable: its own options and what it does once they are parsed.
// Adding one is a file of its own and one line in Subcommands.cpp.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

namespace app {

class Subcommand {
public:
    Subcommand(std::string name, std::string description)
        : name_(std::move(name)), description_(std::move(description)) {}
    virtual ~Subcommand() = default;

    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    virtual void addOptions(CLI::App& command) = 0;
    virtual int run() = 0; // after the command line was accepted; answers the exit code

private:
    std::string name_;
    std::string description_;
};

// Every subcommand, in the order the help lists them.
std::vector<std::unique_ptr<Subcommand>> allSubcommands();

std::unique_ptr<Subcommand> makeRunCommand();   // app/RunCommand.cpp
std::unique_ptr<Subcommand> makeDriveCommand(); // app/DriveCommand.cpp
std::unique_ptr<Subcommand> makeAutoplayCommand(); // app/AutoplayCommand.cpp
std::unique_ptr<Subcommand> makePlayCommand();  // app/window/PlayCommand.cpp

} // namespace app

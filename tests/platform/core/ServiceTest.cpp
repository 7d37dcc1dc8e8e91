#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "support/ErrorLog.h"

namespace {
/// A kind of service with a stand-in, as the engine's facades declare theirs.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Hello() = 0;
};

class NamedGreeter : public Greeter {
public:
    explicit NamedGreeter(std::string name, std::vector<std::string>* farewells = nullptr)
        : name_(std::move(name)), farewells_(farewells) {}
    // Looks the service up while being destroyed, so the farewell records who is installed at that
    // moment.
    ~NamedGreeter() override {
        if (farewells_)
            farewells_->push_back(name_ + " leaves " + Service<Greeter>::Get().Hello() + " installed");
    }
    std::string Hello() override { return name_; }

private:
    std::string name_;
    std::vector<std::string>* farewells_;
};
}  // namespace

// Supplies what Get uses while nothing is installed: the text of the error line and a greeter that
// lives in a static, so the returned reference stays valid.
template <>
struct MissingService<Greeter> {
    static constexpr const char* kError = "Greeter: none installed";
    static Greeter& Fallback() {
        static NamedGreeter silent("stand-in");
        return silent;
    }
};

TEST(Service, AMissingOneIsItsStandInAndOneErrorLineUntilOneIsInstalledAgain) {
    ErrorLog errors;
    EXPECT_EQ(Service<Greeter>::Get().Hello(), "stand-in");
    EXPECT_EQ(Service<Greeter>::Get().Hello(), "stand-in");
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Greeter: none installed"});

    NamedGreeter ann("ann");
    {
        ServiceInstall<Greeter> installed(&ann);
        EXPECT_EQ(Service<Greeter>::Get().Hello(), "ann");
    }
    EXPECT_EQ(Service<Greeter>::Get().Hello(), "stand-in");
    EXPECT_EQ(errors.count(), 2) << "missing again after an install: one more line";
}

TEST(Service, InstallsPutBackWhatTheyReplacedAndAnOwnedOneGoesBeforeItIsDestroyed) {
    NamedGreeter outer("outer");
    std::vector<std::string> farewells;
    {
        ServiceInstall<Greeter> first(&outer);
        {
            OwnedService<Greeter, NamedGreeter> owned(std::make_unique<NamedGreeter>("owned", &farewells));
            EXPECT_EQ(Service<Greeter>::Get().Hello(), "owned");
            EXPECT_EQ(owned->Hello(), "owned");
            {
                // Installing null hides the outer services instead of falling through to them; the
                // end of the block brings "owned" back.
                ServiceInstall<Greeter> none(nullptr);
                EXPECT_FALSE(Service<Greeter>::Installed());
            }
            EXPECT_EQ(Service<Greeter>::Get().Hello(), "owned");
        }
        // Had the greeter been destroyed while still installed, its farewell would name itself;
        // "outer" shows it was taken out first.
        EXPECT_EQ(farewells, std::vector<std::string>{"owned leaves outer installed"});
        EXPECT_EQ(Service<Greeter>::Get().Hello(), "outer");
    }
    EXPECT_FALSE(Service<Greeter>::Installed());
}

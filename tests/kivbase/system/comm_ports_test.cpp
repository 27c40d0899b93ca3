#include "kivbase/system/comm_ports.h"

#include <gtest/gtest.h>

#include "kivbase/system/byte_order.h"
#include "machine_hive.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using Numbers = std::vector<int>;

Numbers NumbersOf(const TVector<int>& vector) {
    return {vector.begin(), vector.end()};
}

class CommPorts : public testing::Test {
protected:
    void Register(const KivWChar* name, const WideString& device) {
        const auto size = static_cast<uint32_t>((device.size() + 1) * sizeof(KivWChar));
        ASSERT_EQ(m_hive.Create().Write(name, os::RegistryType::Text, device.c_str(), size), os::kRegistryOk);
    }

    PrivateMachineHive m_hive{KIV_W("Hardware\\DeviceMap\\SerialComm")};
    CKivCommPortsDiscoverer m_discoverer;
};

TEST_F(CommPorts, FallBackToCopiesOfTheFixedLists) {
    for (int round = 0; round < 2; ++round) {
        TVector<int> ports;
        TVector<int> bauds;
        bauds.Add(300);
        m_discoverer.GetCommPorts(ports, bauds);
        EXPECT_EQ(NumbersOf(ports), (Numbers{8, 4, 5, 6, 7, 9, 10, 3, 2, 1}));
        EXPECT_EQ(NumbersOf(bauds), (Numbers{115200, 4800, 9600, 57600, 38400, 1200, 2400, 19200}));
        ports.Reverse();
        bauds.Reverse();
        m_discoverer.GetCommPorts(ports, bauds);
        EXPECT_EQ(ports[0], 1) << "ports that the caller has are left alone";
    }
    EXPECT_EQ(m_discoverer.CommPortByIndex(9), 1);
    EXPECT_EQ(m_discoverer.CommPortByIndex(10), 0);
    EXPECT_EQ(m_discoverer.BaudRateByIndex(7), 19200);
    EXPECT_EQ(m_discoverer.BaudRateByIndex(8), 0);
}

TEST_F(CommPorts, AreTheSerialValuesThatNameAPort) {
    Register(KIV_W("\\Device\\Serial0"), KIV_W("COM100"));
    Register(KIV_W("\\Device\\Serial1"), KIV_W("LPT1"));
    Register(KIV_W("\\Device\\Serial2"), KIV_W("COM"));
    Register(KIV_W("\\Device\\Serial3"), KIV_W("COM3"));
    Register(KIV_W("\\Device\\USBSERIAL000"), KIV_W("COM7"));

    ListMgr<KIVwstring> ports;
    ListMgr<KIVwstring> bauds;
    ports.Add(KIV_W("none"));
    m_discoverer.GetCommPortsAsStrings(ports, bauds);
    ASSERT_EQ(ports.Count(), 3u);
    EXPECT_EQ(Std(*ports[1]), KIV_W("COM100"));
    EXPECT_EQ(Std(*ports[2]), KIV_W("COM3"));
    ASSERT_EQ(bauds.Count(), 8u);
    EXPECT_EQ(Std(*bauds[0]), KIV_W("115200"));
}

TEST(ByteOrder, IsReversed) {
    EXPECT_EQ(ConvLittle2Big(uint16_t{0x12F4}), 0xF412);
    EXPECT_EQ(ConvLittle2Big(uint32_t{0x112233F4}), 0xF4332211);
}

}  // namespace
}  // namespace kiv::test

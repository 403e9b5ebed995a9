#pragma once

#include <QString>

namespace tervix {

class DataFolder;

// Fills a data folder with a large salon for the benchmarks: the same seed gives the same salon.
class SalonGenerator
{
public:
    explicit SalonGenerator(DataFolder& folder, quint32 seed = 20261217);

    // Adds `count` clients with codes after the largest stored one: names of one or two first
    // names and one or two surnames in upper case (some with accents and apostrophes), phones,
    // birthdays, CPFs, e-mails, registration dates over ten years.
    void addClients(int count);
    // Adds `count` professionals ("PROFISSIONAL 1"…), each a user with every module row and the
    // password userPassword(n), n from 1.
    void addUsers(int count);
    static QString userPassword(int n);

private:
    DataFolder& m_folder;
    quint32 m_seed;
};

} // namespace tervix

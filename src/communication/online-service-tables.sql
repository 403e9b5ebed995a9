-- The online service's tables that the salon program's web upload fills (MariaDB or MySQL).
-- Run once on the service's database: mariadb --ssl -h SERVER -u ADMIN -p DATABASE < online-service-tables.sql
--
-- Every row belongs to one salon: login (the owner's CPF, 11 digits) and senha (the salon's
-- password for the service, which the service's pages check) are the first two columns of every
-- table. They are kept as the bytes of their UTF-8 text and compare byte for byte, so that a
-- salon's rows are exactly those of its pair: "abc", "ABC" and "abc " are three different
-- passwords (a text collation would take them as one). The program sends every other value as the text
-- the salon sees (dates "dd/mm/aaaa", amounts "1.234,56"), never NULL.
--
-- InnoDB, because the upload replaces a module's rows in one transaction: the service shows a
-- module either as it was before the run or as it is after it.

CREATE TABLE IF NOT EXISTS zolmaric (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  nome TEXT NOT NULL,
  ema TEXT NOT NULL,
  tp TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmariccli (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  nome TEXT NOT NULL,
  email TEXT NOT NULL,
  cd TEXT NOT NULL,
  doc TEXT NOT NULL,
  fone TEXT NOT NULL,
  fone2 TEXT NOT NULL,
  fone3 TEXT NOT NULL,
  ende TEXT NOT NULL,
  cidade TEXT NOT NULL,
  cep TEXT NOT NULL,
  profi TEXT NOT NULL,
  dia TEXT NOT NULL,
  obe TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmaricfor (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  cd TEXT NOT NULL,
  nome TEXT NOT NULL,
  sobrenome TEXT NOT NULL,
  telefone TEXT NOT NULL,
  email TEXT NOT NULL,
  fone2 TEXT NOT NULL,
  fone3 TEXT NOT NULL,
  doc TEXT NOT NULL,
  ende TEXT NOT NULL,
  cida TEXT NOT NULL,
  uf TEXT NOT NULL,
  cep TEXT NOT NULL,
  linha TEXT NOT NULL,
  obe TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmariccx (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  opera TEXT NOT NULL,
  doc TEXT NOT NULL,
  tipo TEXT NOT NULL,
  descri TEXT NOT NULL,
  valor TEXT NOT NULL,
  data TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmaricagenda (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  hora TEXT NOT NULL,
  servico TEXT NOT NULL,
  cliente TEXT NOT NULL,
  telefone TEXT NOT NULL,
  profi TEXT NOT NULL,
  data TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmaricrec (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  cliente TEXT NOT NULL,
  descritivo TEXT NOT NULL,
  valor TEXT NOT NULL,
  data TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmaricpag (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  cliente TEXT NOT NULL,
  descritivo TEXT NOT NULL,
  valor TEXT NOT NULL,
  data TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmaricservi (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  servi TEXT NOT NULL,
  valor TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmaricprodu (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  servi TEXT NOT NULL,
  valor TEXT NOT NULL,
  esto TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS zolmariccoma (
  login VARBINARY(64) NOT NULL,
  senha VARBINARY(255) NOT NULL,
  comanda TEXT NOT NULL,
  data TEXT NOT NULL,
  cliente TEXT NOT NULL,
  valor TEXT NOT NULL,
  KEY salon (login, senha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

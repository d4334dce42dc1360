// Indonesian texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Tanggapan atas bukti',
  'gen.cross.empty': '(belum ada tanggapan atas bukti)',
  'gen.cross.suffix': 'Tanggapan bukti',
};

export default book;

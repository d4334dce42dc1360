// Indonesian texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Pemrosesan gambar gagal',
  'assemble.error.docxPack': 'Gagal mengemas berkas .docx',
  'assemble.error.pdfPack': 'Gagal mengemas PDF',
};

export default documents;
